#!/usr/bin/env bash
# A wrong password of the external network, typed right the second time: how long from the
# submission ("Applying external Wi-Fi settings (1/3)...") to the question that names the likely
# cause, and to "Connected to INTERNET" once the password is typed again in the same run (the
# demo's window on autopilot, which types the right password where the run asks again). Beside it
# the way without that question: the run ended at the TX/RX question, then a new run from the start
# with the right password (the unattended command line, twice). The simulator's wrong-password
# scenario, its device restarting in 3 s, the waits as the product has them (--timeouts N shortens
# them for a quick look).
#   bench/wrong_password.sh [--timeouts N] [--firmware NAME]     (scripts/bench wrong-password builds first)
set -euo pipefail
cd "$(dirname "$0")/.."
timeouts=0
firmware=parts
while [ $# -gt 0 ]; do
  case "$1" in
    --timeouts) timeouts=$2; shift 2 ;;
    --firmware) firmware=$2; shift 2 ;;
    *) echo "usage: bench/wrong_password.sh [--timeouts N] [--firmware NAME]" >&2; exit 2 ;;
  esac
done
demo=${BUILD_DIR:-build}/rkv3ma-wifi-config-demo
[ -x "$demo" ] || { echo "no $demo: build first (scripts/bench wrong-password)" >&2; exit 1; }
wait_options=()
[ "$timeouts" -eq 0 ] || wait_options=(--timeouts "$timeouts")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Runs a command against a fresh simulator and stamps each line with the moment it arrived.
stamped() {
  local log=$1
  shift
  scripts/with-sim --scenario wrong-password --firmware "$firmware" -- "$@" 2>&1 |
    while IFS= read -r line; do printf '%s\t%s\n' "$EPOCHREALTIME" "$line"; done >"$log" || true
}
# Seconds from the first line matching $2 to the first later line matching $3 in log $1.
between() {
  awk -F '\t' -v from="$2" -v to="$3" '
    start == "" && $2 ~ from { start = $1; next }
    start != "" && $2 ~ to { printf "%.1f", $1 - start; found = 1; exit }
    END { if (!found) printf "-" }' "$1"
}
submitted='Applying external Wi-Fi settings \(1/3\)'
named='password is probably wrong|keeps its own Wi-Fi off'
connected='Connected to INTERNET'

echo "Firmware $firmware, waits: $([ "$timeouts" -eq 0 ] && echo "as the product has them" || echo "$timeouts s")"
stamped "$work/retyped.log" env QT_QPA_PLATFORM=offscreen "$demo" --autopilot --external-password sim-home-pazz \
  --retyped-password sim-home-pass "${wait_options[@]+"${wait_options[@]}"}"
printf '%-44s %8s s\n' "typed again: submission to the named cause" "$(between "$work/retyped.log" "$submitted" "$named")"
printf '%-44s %8s s\n' "typed again: submission to connected" "$(between "$work/retyped.log" "$submitted" "$connected")"

# Without the question: the command line ends at the link's question (no wait again), then
# starts again from the beginning with the right password.
RKV3MA_NETWORK_PASSWORD=sim-home-pazz stamped "$work/ended.log" "$demo" --network HomeNet --waits 0 \
  "${wait_options[@]+"${wait_options[@]}"}"
RKV3MA_NETWORK_PASSWORD=sim-home-pass stamped "$work/again.log" "$demo" --network HomeNet "${wait_options[@]+"${wait_options[@]}"}"
first=$(awk -F '\t' -v from="$submitted" 'start == "" && $2 ~ from { start = $1 } END { print start }' "$work/ended.log")
ended=$(tail -1 "$work/ended.log" | cut -f1)
again_start=$(head -1 "$work/again.log" | cut -f1)
again_connected=$(awk -F '\t' -v to="$connected" '$2 ~ to { print $1; exit }' "$work/again.log")
if [ -n "$first" ] && [ -n "$again_connected" ]; then
  printf '%-44s %8s s\n' "end and start again: submission to connected" \
    "$(awk -v a="$first" -v b="$ended" -v c="$again_start" -v d="$again_connected" 'BEGIN { printf "%.1f", b - a + d - c }')"
else
  echo "end and start again: did not connect (see the logs)"
fi
