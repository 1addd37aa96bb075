#!/usr/bin/env bash
# Two runs of the unattended command line (the demo launcher with --network) on one PC at once:
# the second one, started while the first waits for the device's restart, is refused at once
# with status 4 and its own message on standard error, and the first goes on to its end
# (connected). RUNNER as in end_to_end.sh.
#   second_run.sh RUNNER DEMO SIMULATOR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runner=$1 demo=$2 simulator=$3

work=$(mktemp -d)
sim_pid= first_pid=
trap '[ -z "$first_pid" ] || kill -9 "$first_pid" 2>/dev/null || true
      [ -z "$sim_pid" ] || kill "$sim_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
"$simulator" --restart-seconds 10 --port-file "$work/port" >"$work/sim.log" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { cat "$work/sim.log"; echo "FAIL: the simulator did not start"; exit 1; }
export RKV3MA_SIM_URL="http://127.0.0.1:$(cat "$work/port")"
export RKV3MA_DEVICE_WIFI_PASSWORD=sim-device-wifi RKV3MA_ROUTER_PASSWORD=sim-admin RKV3MA_NETWORK_PASSWORD=sim-home-pass

# One run; its output (both streams) in $1, the rest of the arguments its options.
run() {
  local log=$1
  shift
  if [[ $runner == native:* ]]; then
    PATH="${runner#native:}:$PATH" timeout 300 "$demo" "$@" >"$log" 2>&1
  else
    RKV3MA_WINE_OUTPUT=$log RKV3MA_WINE_HANG_SECONDS=180 timeout 300 bash "$here/../wine/wine-run" "$runner" "$demo" "$@" \
      >"$log.wine" 2>&1
  fi
}

: >"$work/first.log"
run "$work/first.log" --network HomeNet &
first_pid=$!
reached='Apply submitted. Waiting for the RKV3MA Wi-Fi to restart and reconnect...'
for _ in $(seq 900); do grep -qF -- "$reached" "$work/first.log" && break; sleep 0.1; done
second=0
run "$work/second.log" --network HomeNet || second=$?
first=0
wait "$first_pid" || first=$?
first_pid=
echo "--- the first run"
tr -d '\r' <"$work/first.log"
echo "--- the second run"
tr -d '\r' <"$work/second.log"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
grep -qF -- "$reached" "$work/first.log" || fail "the first run never came to \"$reached\""
[ "$second" -eq 4 ] || fail "the second run ended with $second, not 4"
grep -qF "another run of the command line is going on on this PC" "$work/second.log" || fail "the second run did not say why"
! grep -qF "Refreshing Windows Wi-Fi networks" "$work/second.log" || fail "the second run began a setup"
[ "$first" -eq 0 ] || fail "the first run ended with $first, not 0"
grep -qF "result: connected (exit status 0)" "$work/first.log" || fail "the first run did not connect"
[ "$failures" -eq 0 ] && echo "passed: a second run refused while the first runs"
[ "$failures" -eq 0 ]
