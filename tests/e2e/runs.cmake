# The end-to-end runs of the demo launcher against the simulator, one ctest each, for the Linux
# build (natively) and the Windows build (under Wine): wifi_config_end_to_end_runs(PREFIX RUNNER
# SIMULATOR LABELS [UNATTENDED_ONLY]) adds them and leaves their names in
# wifi_config_end_to_end_tests. UNATTENDED_ONLY leaves out the window's runs (on Linux the window
# runs against the simulator in test_end_to_end).
# Each run: firmware|scenario|expected outcome (end_to_end.sh)|launcher options.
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
  # The unattended command line: to the end, and a wait that runs out after one more wait.
  "parts|happy|connected|--network HomeNet"
  "parts|dhcp-never|exit 3: result: ended by an answer (exit status 3)|--timeouts 4 --network HomeNet --waits 1")

function(wifi_config_end_to_end_runs prefix runner simulator labels)
  cmake_parse_arguments(PARSE_ARGV 4 only "UNATTENDED_ONLY" "" "")
  set(tests)
  foreach(run ${wifi_config_end_to_end_runs})
    string(REPLACE "|" ";" fields "${run}")
    list(GET fields 0 firmware)
    list(GET fields 1 scenario)
    list(GET fields 2 expect)
    list(GET fields 3 options)
    separate_arguments(options UNIX_COMMAND "${options}")
    set(name ${prefix}_${firmware}_${scenario})
    if("--network" IN_LIST options)
      set(name ${prefix}_unattended_${firmware}_${scenario})
    elseif(only_UNATTENDED_ONLY)
      continue()
    endif()
    add_test(NAME ${name}
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/end_to_end.sh ${runner} $<TARGET_FILE:rkv3ma-wifi-config-demo>
        ${simulator} ${firmware} ${scenario} "${expect}" ${options})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 660)
    list(APPEND tests ${name})
  endforeach()
  set(wifi_config_end_to_end_tests ${tests} PARENT_SCOPE)
endfunction()
