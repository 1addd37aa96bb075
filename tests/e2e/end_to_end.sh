#!/usr/bin/env bash
# The demo launcher against the simulator, on autopilot (the real window) or, with --network
# among the options, as the unattended command line. RUNNER is the Windows build's Wine config
# (the program under Wine, its netsh, ping and cmd answered by the fakes in the prefix's system
# folder) or native:FAKE_BIN_DIR (the Linux build, the fakes first on PATH); either way the fakes
# ask the simulator over loopback. EXPECT "connected": passes when the run ends with "Connected
# to INTERNET" and exit status 0; "exit N: TEXT": when it ends with status N and its output holds
# TEXT; any other EXPECT: with status 1 and EXPECT in its output, and no "Connected to INTERNET"
# unless it ended with 0. TEXT may be several texts joined by " && ", each of which must be there;
# one that begins with "no request: " is an extended regular expression for a request that the
# simulated devices must not have had (their request log: "SSID METHOD PATH" a line, the token as
# ";stok=..."). Never with a
# credential or the network's password in what it printed.
# RKV3MA_E2E_LOCALE (de_DE, say) runs the program in that locale, made here (Wine takes the user's
# language and code page from it; the locale's files need not be installed).
# RKV3MA_E2E_SIMULATOR_OPTIONS holds more of the simulator's options (--portal-style STYLE). In
# the proxy scenario http_proxy and https_proxy name the simulator, which plays a proxy on the PC.
#   end_to_end.sh RUNNER DEMO SIMULATOR FIRMWARE SCENARIO EXPECT [LAUNCHER OPTIONS ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runner=$1 demo=$2 simulator=$3 firmware=$4 scenario=$5 expect=$6
shift 6
expected_status=1
if [ "$expect" = connected ]; then
  expected_status=0 expect="Connected to INTERNET"
elif [[ $expect =~ ^exit\ ([0-9]+):\ (.*)$ ]]; then
  expected_status=${BASH_REMATCH[1]} expect=${BASH_REMATCH[2]}
fi

work=$(mktemp -d)
sim_pid=
trap '[ -z "$sim_pid" ] || kill "$sim_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
read -ra simulator_options <<<"${RKV3MA_E2E_SIMULATOR_OPTIONS:-}"
"$simulator" --scenario "$scenario" --firmware "$firmware" "${simulator_options[@]+"${simulator_options[@]}"}" \
  --request-log "$work/requests.log" --port-file "$work/port" >"$work/sim.log" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { cat "$work/sim.log"; echo "FAIL: the simulator did not start"; exit 1; }

export RKV3MA_SIM_URL="http://127.0.0.1:$(cat "$work/port")"
if [ "$scenario" = proxy ]; then
  export http_proxy=$RKV3MA_SIM_URL HTTP_PROXY=$RKV3MA_SIM_URL https_proxy=$RKV3MA_SIM_URL HTTPS_PROXY=$RKV3MA_SIM_URL
  unset no_proxy NO_PROXY
fi
# The simulated device's own credentials (simulator-only values).
export RKV3MA_DEVICE_WIFI_PASSWORD=sim-device-wifi RKV3MA_ROUTER_PASSWORD=sim-admin RKV3MA_NETWORK_PASSWORD=sim-home-pass
# The network's password as the person stored it: wrong, one the device's form refuses (a letter
# beyond ASCII), or the hidden network's.
case $scenario in
  wrong-password) RKV3MA_NETWORK_PASSWORD=sim-home-pazz ;;
  form-rejects-key) RKV3MA_NETWORK_PASSWORD=sim-h$'\xc3\xb4'me-pass ;;
  hidden-network) RKV3MA_NETWORK_PASSWORD=sim-hidden-pass ;;
  open-network) unset RKV3MA_NETWORK_PASSWORD ;;
esac
if [ -n "${RKV3MA_E2E_LOCALE:-}" ]; then
  mkdir -p "$work/locales"
  localedef -i "$RKV3MA_E2E_LOCALE" -f UTF-8 "$work/locales/$RKV3MA_E2E_LOCALE.UTF-8" 2>/dev/null ||
    [ -d "$work/locales/$RKV3MA_E2E_LOCALE.UTF-8" ] || { echo "FAIL: no locale $RKV3MA_E2E_LOCALE"; exit 1; }
  unset LC_ALL LC_MESSAGES LANGUAGE
  export LOCPATH=$work/locales LANG=$RKV3MA_E2E_LOCALE.UTF-8
fi
status=0
started=$SECONDS
if [[ $runner == native:* ]]; then
  PATH="${runner#native:}:$PATH" QT_QPA_PLATFORM=offscreen timeout 600 "$demo" --autopilot "$@" >"$work/run.log" 2>&1 || status=$?
  cat "$work/run.log"
else
  # The program's own output goes straight to run.log, so that a run that has to be ended still
  # shows how far it came.
  # A run still going after 180 s (they take 15 to 30 s) is taken as hung: wine-run adds its
  # threads' backtraces, ends it and fails.
  RKV3MA_WINE_OUTPUT=$work/run.log RKV3MA_WINE_HANG_SECONDS=180 timeout 600 bash "$here/../wine/wine-run" "$runner" "$demo" --autopilot "$@" \
    >"$work/wine-run.log" 2>&1 || status=$?
  tr -d '\r' <"$work/wine-run.log"
  # Ended from outside (wine-run itself did not end): what the program printed so far.
  [ "$status" -ne 124 ] || grep -qF "taken as hung" "$work/wine-run.log" || tr -d '\r' <"$work/run.log"
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# A run with a time limit ends within it and one round of its wait (under Wine, the program's own
# start counts too).
for ((i = 1; i < $#; i++)); do
  if [ "${!i}" = --timeout ]; then
    next=$((i + 1))
    limit=$((${!next} + 15))
    [ $((SECONDS - started)) -le "$limit" ] || fail "the run took $((SECONDS - started)) s, more than its time limit and a round ($limit s)"
  fi
done
[ "$status" -eq "$expected_status" ] || fail "the demo exited with $status, not $expected_status"
while IFS= read -r text; do
  if [[ $text == "no request: "* ]]; then
    ! grep -qE -- "${text#no request: }" "$work/requests.log" || fail "the device had the request \"${text#no request: }\""
  else
    grep -qF -- "$text" "$work/run.log" || fail "no \"$text\""
  fi
done <<<"${expect// && /$'\n'}"
# (Of several devices, one may connect while the status is another's.)
if [ "$expected_status" -ne 0 ] && [[ " $* " != *" --all-devices "* ]]; then
  ! grep -q "Connected to INTERNET" "$work/run.log" || fail "\"Connected to INTERNET\" although the run did not succeed"
fi
for secret in sim-device-wifi sim-admin sim-home-pass sim-home-pazz sim-hidden-pass ${RKV3MA_NETWORK_PASSWORD:+"$RKV3MA_NETWORK_PASSWORD"}; do
  ! grep -q -- "$secret" "$work/run.log" || fail "a password was printed"
done
[ "$failures" -eq 0 ] && echo "passed: firmware $firmware, scenario $scenario${RKV3MA_E2E_SIMULATOR_OPTIONS:+ ($RKV3MA_E2E_SIMULATOR_OPTIONS)}"
[ "$failures" -eq 0 ]
