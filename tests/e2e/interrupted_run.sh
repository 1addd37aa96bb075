#!/usr/bin/env bash
# The unattended command line (the demo launcher with --network) against the simulator, ended
# from outside by SIGNAL at MOMENT: "device-connect" (the PC's Wi-Fi takes a minute to join the
# device) or "apply-wait" (the device's wireless restart takes a minute after the submission).
# Passes when the run ends with exit status 130, its one result line is its last and says where
# it stood (after the submission: that the device may already hold the settings), no profile
# file is left in the run's own temporary folder, and no process that the run started is left.
#   interrupted_run.sh FAKE_BIN_DIR DEMO SIMULATOR SIGNAL MOMENT
set -euo pipefail
fake_bin=$1 demo=$2 simulator=$3 signal=$4 moment=$5
case $moment in
  device-connect)
    sim_options=(--join-seconds 60)
    reached='Connecting Windows to RKV3MA-5F2A...'
    stood='stopped while connecting to the RKV3MA Wi-Fi' ;;
  apply-wait)
    sim_options=(--restart-seconds 60)
    reached='Apply submitted. Waiting for the RKV3MA Wi-Fi to restart and reconnect...'
    stood='stopped while applying and verifying the settings; the settings were submitted, so the RKV3MA may already hold them' ;;
  *) echo "unknown moment $moment" >&2; exit 2 ;;
esac

work=$(mktemp -d)
sim_pid= run_pid=
trap '[ -z "$run_pid" ] || kill -9 "$run_pid" 2>/dev/null || true
      [ -z "$sim_pid" ] || kill "$sim_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
"$simulator" "${sim_options[@]}" --port-file "$work/port" >"$work/sim.log" 2>&1 &
sim_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { cat "$work/sim.log"; echo "FAIL: the simulator did not start"; exit 1; }

export RKV3MA_SIM_URL="http://127.0.0.1:$(cat "$work/port")"
export RKV3MA_DEVICE_WIFI_PASSWORD=sim-device-wifi RKV3MA_ROUTER_PASSWORD=sim-admin RKV3MA_NETWORK_PASSWORD=sim-home-pass
mkdir "$work/tmp"
# A mark in the environment of the run alone, which every command it starts inherits.
mark="RKV3MA_INTERRUPT_TEST=$work"
env "$mark" TMPDIR="$work/tmp" PATH="$fake_bin:$PATH" "$demo" --network HomeNet >"$work/run.log" 2>&1 &
run_pid=$!
for _ in $(seq 600); do grep -qF -- "$reached" "$work/run.log" && break; sleep 0.1; done
sleep 0.5  # inside the step's commands and waits
kill -s "$signal" "$run_pid"
for _ in $(seq 300); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
status=0
if kill -0 "$run_pid" 2>/dev/null; then
  status=timeout
else
  wait "$run_pid" || status=$?
fi
run_pid=
cat "$work/run.log"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
grep -qF -- "$reached" "$work/run.log" || fail "the run never came to \"$reached\""
[ "$status" = 130 ] || fail "the run ended with $status, not 130"
[ "$(grep -c "result: " "$work/run.log")" -eq 1 ] || fail "not exactly one result line"
last=$(tail -n 1 "$work/run.log")
[[ $last == *"  result: interrupted (exit status 130): $stood" ]] || fail "the last line is not where the run stood: $last"
left=$(find "$work/tmp" -name 'rkv_wifi_*.xml')
[ -z "$left" ] || fail "a profile file was left: $left"
for environment in /proc/[0-9]*/environ; do
  # (a process that ended meanwhile, or a kernel thread, has no environment to read)
  if tr '\0' '\n' 2>/dev/null <"$environment" | grep -qxF -- "$mark"; then
    pid=${environment#/proc/}
    fail "a process of the run was left: $(tr '\0' ' ' <"/proc/${pid%/environ}/cmdline" 2>/dev/null)"
  fi
done
for secret in sim-device-wifi sim-admin sim-home-pass; do
  ! grep -q -- "$secret" "$work/run.log" || fail "a password was printed"
done
[ "$failures" -eq 0 ] && echo "passed: $signal during the $moment"
[ "$failures" -eq 0 ]
