#!/usr/bin/env bash
# The Windows demo launcher on autopilot under Wine against the Linux simulator: the real window
# of the Windows build, its netsh, ping and cmd answered by the fakes in the prefix's system
# folder, which ask the simulator over loopback. EXPECT "connected": passes when the run ends
# with "Connected to INTERNET" and exit code 0; any other EXPECT: when the run ends with exit
# code 1 and its output holds EXPECT. Never with a credential or typed password in what it printed.
#   end_to_end.sh CONFIG DEMO_EXE SIMULATOR FIRMWARE SCENARIO EXPECT [LAUNCHER OPTIONS ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
config=$1 demo=$2 simulator=$3 firmware=$4 scenario=$5 expect=$6
shift 6

work=$(mktemp -d)
sim_pid=
trap '[ -z "$sim_pid" ] || kill "$sim_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
"$simulator" --scenario "$scenario" --firmware "$firmware" --port-file "$work/port" >"$work/sim.log" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { cat "$work/sim.log"; echo "FAIL: the simulator did not start"; exit 1; }

export RKV3MA_SIM_URL="http://127.0.0.1:$(cat "$work/port")"
# The simulated device's own credentials (simulator-only values).
export RKV3MA_DEVICE_WIFI_PASSWORD=sim-device-wifi RKV3MA_ROUTER_PASSWORD=sim-admin
status=0
# The program's own output goes straight to run.log, so that a run that has to be ended still
# shows how far it came.
# A run still going after 180 s (they take 15 to 30 s) is taken as hung: wine-run adds its
# threads' backtraces, ends it and runs it once more.
RKV3MA_WINE_OUTPUT=$work/run.log RKV3MA_WINE_HANG_SECONDS=180 timeout 600 bash "$here/wine-run" "$config" "$demo" --autopilot "$@" >"$work/wine-run.log" 2>&1 ||
  status=$?
tr -d '\r' <"$work/wine-run.log"
# Ended from outside (wine-run itself did not end): what the program printed so far.
[ "$status" -ne 124 ] || grep -qF "taken as hung" "$work/wine-run.log" || tr -d '\r' <"$work/run.log"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
if [ "$expect" = connected ]; then
  [ "$status" -eq 0 ] || fail "the demo exited with $status"
  grep -q "Connected to INTERNET" "$work/run.log" || fail "no \"Connected to INTERNET\""
else
  [ "$status" -eq 1 ] || fail "the demo exited with $status, not 1"
  grep -qF -- "$expect" "$work/run.log" || fail "no \"$expect\""
  ! grep -q "Connected to INTERNET" "$work/run.log" || fail "\"Connected to INTERNET\" although the device has no Internet"
fi
for secret in sim-device-wifi sim-admin sim-home-pass; do
  ! grep -q -- "$secret" "$work/run.log" || fail "a password was printed"
done
[ "$failures" -eq 0 ] && echo "passed: firmware $firmware, scenario $scenario"
[ "$failures" -eq 0 ]
