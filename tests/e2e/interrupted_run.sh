#!/usr/bin/env bash
# The unattended command line (the demo launcher with --network) against the simulator, ended
# from outside by SIGNAL at MOMENT: "device-connect" (the PC's Wi-Fi takes a minute to join the
# device) or "apply-wait" (the device's wireless restart takes a minute after the submission).
# RUNNER is native:FAKE_BIN_DIR (the Linux build, the fakes first on PATH) or the Windows build's
# Wine config (the program under Wine, which hands a SIGINT to it as Ctrl-C, a console control
# event). Passes when the run ends with exit status 130, its one result line is its last and says
# where it stood (after the submission: that the device may already hold the settings), no
# profile file is left in the temporary folder, and no process that the run started is left.
#   interrupted_run.sh RUNNER DEMO SIMULATOR SIGNAL MOMENT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runner=$1 demo=$2 simulator=$3 signal=$4 moment=$5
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
export RKV3MA_DEVICE_WIFI_PASSWORD=sim-device-wifi RKV3MA_ROUTER_PASSWORD=sim-admin RKV3MA_NETWORK_PASSWORD=sim-home-pass
# A mark in the environment of the run alone, which every command it starts inherits.
mark="RKV3MA_INTERRUPT_TEST=$work"
mkdir "$work/tmp"
if [[ $runner == native:* ]]; then
  temp_folder=$work/tmp
  wine_programs=()
else
  # Wine gives its programs the prefix's own temporary folder, whatever TEMP says here; the
  # prefix is shared, so only a file that was not there before counts (the test runs alone).
  # shellcheck source=/dev/null
  wine_dir=$(source "$runner" && echo "$wine_dir")
  temp_folder=$wine_dir/prefix/drive_c/users
  # Wine's own background programs, which a run may start and which outlive it.
  wine_programs=(explorer.exe services.exe winedevice.exe plugplay.exe svchost.exe rpcss.exe conhost.exe start.exe)
fi
profile_files() { find "$temp_folder" -name 'rkv_wifi_*.xml' 2>/dev/null | sort; }
profile_files >"$work/files.before"

# The processes that carry the mark, without Wine's own: "PID COMMAND LINE" a line.
marked() {
  local environment pid command
  for environment in /proc/[0-9]*/environ; do
    # (a process that ended meanwhile, or a kernel thread, has no environment to read)
    tr '\0' '\n' 2>/dev/null <"$environment" | grep -qxF -- "$mark" || continue
    pid=${environment#/proc/}
    pid=${pid%/environ}
    command=$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" || true)
    for program in "${wine_programs[@]+"${wine_programs[@]}"}"; do [[ $command != *"$program"* ]] || continue 2; done
    echo "$pid $command"
  done
}

# One run: the simulator, the program, the signal once the moment is reached. Sets status (the
# run's exit status, or "hung" when it did not end within 30 s of the signal).
run_once() {
  "$simulator" "${sim_options[@]}" --port-file "$work/port" >"$work/sim.log" 2>&1 &
  sim_pid=$!
  for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
  [ -s "$work/port" ] || { cat "$work/sim.log"; echo "FAIL: the simulator did not start"; exit 1; }
  export RKV3MA_SIM_URL="http://127.0.0.1:$(cat "$work/port")"
  : >"$work/run.log"
  local target
  if [[ $runner == native:* ]]; then
    env "$mark" TMPDIR="$work/tmp" PATH="${runner#native:}:$PATH" "$demo" --network HomeNet >"$work/run.log" 2>&1 &
    run_pid=$!
    target=$run_pid
  else
    env "$mark" RKV3MA_WINE_OUTPUT="$work/run.log" bash "$here/../wine/wine-run" "$runner" "$demo" --network HomeNet \
      >"$work/wine-run.log" 2>&1 &
    run_pid=$!
  fi
  for _ in $(seq 600); do grep -qF -- "$reached" "$work/run.log" && break; sleep 0.1; done
  sleep 0.5  # inside the step's commands and waits
  if [[ $runner != native:* ]]; then
    # The Windows program's own process under Wine, not the scripts that start it.
    target=$(marked | awk -v name="$(basename "$demo")" 'index($0, name) && $2 !~ /(^|\/)(bash|env)$/ { print $1; exit }')
  fi
  [ -z "$target" ] || kill -s "$signal" "$target" 2>/dev/null || true
  for _ in $(seq 300); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.1; done
  status=0
  if kill -0 "$run_pid" 2>/dev/null; then
    status=hung
    [ -z "$target" ] || kill -9 "$target" 2>/dev/null || true
    kill -9 "$run_pid" 2>/dev/null || true
  fi
  if [ "$status" = hung ]; then
    wait "$run_pid" 2>/dev/null || true
  else
    wait "$run_pid" || status=$?
  fi
  run_pid=
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
  sim_pid=
  rm -f "$work/port"
}

run_once
# A run that does not end is a failure, never run again (the programs end their process
# directly once they are done: platform/process_end.h).
tr -d '\r' <"$work/run.log" >"$work/lines.log"
cat "$work/lines.log"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
grep -qF -- "$reached" "$work/lines.log" || fail "the run never came to \"$reached\""
if [ "$status" = hung ]; then
  fail "the run did not end within 30 s of the signal"
elif [ "$status" != 130 ]; then
  fail "the run ended with $status, not 130"
fi
[ "$(grep -c "result: " "$work/lines.log")" -eq 1 ] || fail "not exactly one result line"
last=$(tail -n 1 "$work/lines.log")
[[ $last == *"  result: interrupted (exit status 130): $stood" ]] || fail "the last line is not where the run stood: $last"
left=$(profile_files | comm -13 "$work/files.before" -)
[ -z "$left" ] || fail "a profile file was left: $left"
# A command that was ended is gone by the time its program ends; Wine reaps a moment later.
for _ in $(seq 30); do [ -z "$(marked)" ] && break; sleep 0.1; done
left=$(marked)
[ -z "$left" ] || fail "a process of the run was left: $left"
for secret in sim-device-wifi sim-admin sim-home-pass; do
  ! grep -q -- "$secret" "$work/lines.log" || fail "a password was printed"
done
[ "$failures" -eq 0 ] && echo "passed: $signal during the $moment"
[ "$failures" -eq 0 ]
