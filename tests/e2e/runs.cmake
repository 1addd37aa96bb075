# The end-to-end runs of the demo launcher against the simulator, one ctest each, for the Linux
# build (natively) and the Windows build (under Wine): wifi_config_end_to_end_runs(PREFIX RUNNER
# SIMULATOR LABELS [UNATTENDED_ONLY]) adds them and leaves their names in
# wifi_config_end_to_end_tests. UNATTENDED_ONLY (the Linux build) leaves out the window's runs (on
# Linux the window runs against the simulator in test_end_to_end) and adds the Linux-only runs.
# Each run: firmware|scenario|expected outcome (end_to_end.sh)|launcher options[|simulator options].
# A run's name is PREFIX[_unattended]_FIRMWARE_SCENARIO, then its simulator options; a second run
# of the same name adds its launcher options (but the network's name).
set(wifi_config_end_to_end_runs
  "parts|happy|connected|"
  "stock-2014|happy|connected|"
  "stock-2015|happy|connected|"
  "parts|wifi-off|connected|"
  "parts|expiring-login|connected|"
  # A second way of the PC to the Internet must not pass the checks for a device without it;
  # an external network on the device's own addresses is named. The Internet wait, shortened.
  "parts|other-internet|Internet verification failed.|--timeouts 6"
  "parts|same-subnet|The external network uses the same addresses as the RKV3MA's own network|--timeouts 6"
  # A sign-in page holds the device until its page is opened (the demo's stand-in browser loads
  # it); ping lets it through here, so success alone would not show that the page was found.
  "parts|portal|exit 0: Signed in. Testing Internet again...|"
  # The unattended command line: to the end, and a wait that runs out after one more wait.
  "parts|happy|connected|--network HomeNet"
  "parts|dhcp-never|exit 14: result: no address from the network (exit status 14)|--timeouts 4 --network HomeNet --waits 1"
  "parts|portal|exit 0: Signed in. Testing Internet again...|--network HomeNet"
  # A proxy on the PC that reaches the Internet the other way (Windows' libcurl reads
  # http_proxy as Linux's does).
  "parts|proxy|exit 15: Internet verification failed.|--timeouts 6 --network HomeNet"
  # A wrong password named at the link's question and typed again within the run (the window's
  # autopilot types the right one where it is asked again); on a stock firmware the device's own
  # Wi-Fi goes dark, the cable is offered and the password typed again over it. An open network
  # is joined without a password (the PC's view of it comes from Native Wifi, under Wine its
  # stand-in).
  "parts|wrong-password|exit 0: password is probably wrong|--external-password sim-home-pazz --retyped-password sim-home-pass --timeouts 6"
  "stock-2014|wrong-password|exit 0: RKV3MA on the Cable|--external-password sim-home-pazz --retyped-password sim-home-pass --timeouts 6"
  "parts|open-network|exit 0: none (an open network)|--external-ssid Cafe-Free-WiFi"
  "parts|open-network|exit 0: none (an open network)|--network Cafe-Free-WiFi"
  # A time limit ends a run whose device never comes back, within the limit and one round
  # (end_to_end.sh checks the time).
  "parts|wifi-never|exit 3: time limit of 20 s (--timeout) reached|--network HomeNet --timeout 20"
  # The device names alone, for a script (the demo runs the command line for any of its options).
  "parts|happy|exit 0: RKV3MA-5F2A|--list-devices"
  # Two devices in one run: one connects, the other's Wi-Fi never returns after the submission;
  # the summary and the worst status.
  "parts|two-devices|exit 10: summary: 1 of 2 RKV3MA devices connected && exit status 10 (the worst, of \"RKV3MA-7C11\") && result: connected (exit status 0) && result: device not found (exit status 10)|--network HomeNet --all-devices --timeouts 6"
  # A device already on the network is checked without a submission.
  "parts|configured|exit 0: the RKV3MA is already on \"HomeNet\" and reaches the Internet && nothing was submitted && no request: POST .*/admin/network/wwan$|--network HomeNet --verify")

# Runs of the Linux build alone: the command line's behaviour does not differ under Wine, and
# CI's time is counted.
set(wifi_config_end_to_end_linux_runs
  # No false success from a route for the device's address through the phone's adapter while
  # the device is on the cable, nor from unbound checks while the PC's Wi-Fi has no address on
  # the device's network.
  "parts|ethernet-other-internet|exit 15: The checks could not be sent through the RKV3MA|--timeouts 6 --network HomeNet --ethernet"
  "parts|lease-gap|exit 15: The checks could not be sent through the RKV3MA|--timeouts 6 --network HomeNet"
  # Two cables that both reach the device's address: the login names both adapters.
  "parts|ethernet-home-router|exit 12: more than one adapter|--timeouts 6 --network HomeNet --ethernet"
  # Without a sign-in to try, the page is named within the first round of the checks; a page
  # that sends the browser on by itself, ping blocked.
  "parts|portal-no-icmp|exit 15: sign-in page|--network HomeNet --sign-in-checks 0 --timeouts 30"
  "parts|portal-no-icmp|connected|--network HomeNet|--portal-style meta-refresh"
  # The networks people join: a wrong password (the command line cannot type it again: the cause
  # stands in its result line; on a stock firmware, whose Wi-Fi goes dark, the device's connection
  # is switched off over the cable), a key that the device's form refuses, security that the
  # device cannot join refused before anything is sent, a hidden network typed by name, one that
  # only the PC sees.
  "parts|wrong-password|exit 13: password is probably wrong|--network HomeNet --timeouts 6"
  "stock-2015|wrong-password|exit 13: is switched off|--network HomeNet --ethernet --timeouts 6"
  "parts|form-rejects-key|exit 13: The RKV3MA's form refused the password|--network HomeNet"
  "parts|wpa3-only|exit 13: uses WPA3 only, which the RKV3MA cannot join|--network Home-WPA3"
  "parts|enterprise|exit 13: is an Enterprise network|--network CorpNet"
  "parts|hidden-network|connected|--network HiddenLab --hidden"
  "parts|5ghz-only|exit 11: is not seen by the RKV3MA: it may use 5 GHz only|--network Studio-5GHz --scans 1"
  # The statuses 10 and 1 by their own causes: no device Wi-Fi and no cable allowed, a scan that
  # Windows refuses for want of location access.
  "parts|ethernet-only|exit 10: result: device not found (exit status 10): No RKV3MA Wi-Fi was found. --ethernet was not given.|--network HomeNet --wait 5"
  "parts|location-refused|exit 1: for want of location access|--network HomeNet"
  # --skip-configured: a device on the network gets nothing, one that is not gets the settings.
  "parts|configured|exit 0: nothing was submitted && no request: POST .*/admin/network/wwan$|--network HomeNet --skip-configured"
  "parts|happy|exit 0: set up the RKV3MA, which is not on \"HomeNet\" yet (--skip-configured) && result: connected (exit status 0)|--network HomeNet --skip-configured --wait 6"
  "parts|happy|exit 13: The RKV3MA is not on \"HomeNet\": Valid TX/RX Rate was not received within 6 seconds. && no request: POST .*/admin/network/wwan$|--network HomeNet --verify --wait 6"
  # The PC leaves the run as it was found: the device Wi-Fi's profile gone, Windows back on the
  # network it was on before.
  "parts|pc-on-home-office|exit 0: Removed the Windows Wi-Fi profile \"RKV3MA-5F2A\" that this run added. && Windows is reconnecting to \"HomeOffice\", the network it was on before the run. && result: connected|--network HomeNet")

# Options as a part of a run's name: "--sign-in-checks 0 --timeouts 30" is
# "sign-in-checks-0_timeouts-30".
function(wifi_config_run_name_part words out)
  string(REGEX REPLACE " +" " " words "${words}")
  string(STRIP "${words}" words)
  string(REGEX REPLACE "^--" "" words "${words}")
  string(REPLACE " --" "_" words "${words}")
  string(REPLACE " " "-" words "${words}")
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

function(wifi_config_end_to_end_runs prefix runner simulator labels)
  cmake_parse_arguments(PARSE_ARGV 4 only "UNATTENDED_ONLY" "" "")
  set(tests)
  set(runs ${wifi_config_end_to_end_runs})
  if(only_UNATTENDED_ONLY)
    list(APPEND runs ${wifi_config_end_to_end_linux_runs})
  endif()
  foreach(run ${runs})
    string(REPLACE "|" ";" fields "${run}")
    list(GET fields 0 firmware)
    list(GET fields 1 scenario)
    list(GET fields 2 expect)
    list(GET fields 3 option_text)
    set(simulator_options "")
    list(LENGTH fields field_count)
    if(field_count GREATER 4)
      list(GET fields 4 simulator_options)
    endif()
    separate_arguments(options UNIX_COMMAND "${option_text}")
    set(name ${prefix}_${firmware}_${scenario})
    if("--network" IN_LIST options)
      set(name ${prefix}_unattended_${firmware}_${scenario})
    elseif(only_UNATTENDED_ONLY)
      continue()
    endif()
    if(NOT simulator_options STREQUAL "")
      wifi_config_run_name_part("${simulator_options}" part)
      string(APPEND name _${part})
    endif()
    if(name IN_LIST tests)
      string(REGEX REPLACE "--network [^ ]+" "" other_options "${option_text}")
      wifi_config_run_name_part("${other_options}" part)
      string(APPEND name _${part})
    endif()
    # The simulator's options travel in the command, not in the test's ENVIRONMENT, which the
    # callers set for their own needs.
    set(with_options)
    if(NOT simulator_options STREQUAL "")
      set(with_options ${CMAKE_COMMAND} -E env "RKV3MA_E2E_SIMULATOR_OPTIONS=${simulator_options}")
    endif()
    add_test(NAME ${name}
      COMMAND ${with_options} bash ${PROJECT_SOURCE_DIR}/tests/e2e/end_to_end.sh ${runner}
        $<TARGET_FILE:rkv3ma-wifi-config-demo> ${simulator} ${firmware} ${scenario} "${expect}" ${options})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 660)
    list(APPEND tests ${name})
  endforeach()
  set(wifi_config_end_to_end_tests ${tests} PARENT_SCOPE)
endfunction()
