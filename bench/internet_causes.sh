#!/usr/bin/env bash
# How soon the Internet test names why the device does not reach the Internet. For each fault of
# the simulated world that gets as far as that test, the demo launcher's unattended command line
# (--network HomeNet) runs once against the simulator (device restart and leases at once), and
# this prints the seconds from its line "Testing Internet..." to the first line after it that
# names the cause: the time each line arrived here, and, as a check, the difference of the times
# the command line printed (whole seconds). A fault whose cause is named only when the Internet
# wait runs out shows that wait (--timeouts, default 30 s).
# Budget: the portal is named within one round of the checks (before the 3 s pause that starts
# the second round).
#   bench/internet_causes.sh [--timeouts N]     (scripts/bench causes builds first)
set -euo pipefail
cd "$(dirname "$0")/.."
timeouts=30
while [ $# -gt 0 ]; do
  case "$1" in
    --timeouts) timeouts=$2; shift 2 ;;
    *) echo "usage: bench/internet_causes.sh [--timeouts N]" >&2; exit 2 ;;
  esac
done
demo=${BUILD_DIR:-build}/rkv3ma-wifi-config-demo
[ -x "$demo" ] || { echo "no $demo: build first (scripts/bench causes)" >&2; exit 1; }

# scenario | the launcher's options besides --network HomeNet | what the naming line holds (ERE)
failed='Internet verification failed\.|through the RKV3MA'
cases=(
  "portal|--sign-in-checks 0|sign-in page"
  "portal-no-icmp|--sign-in-checks 0|sign-in page"
  "other-internet||$failed"
  "same-subnet||same addresses"
  "proxy||$failed"
  "ethernet-other-internet|--ethernet|$failed"
  "lease-gap||$failed"
)
round_pause=3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "Internet wait: $timeouts s (--timeouts); budget: a sign-in page named within one round (under ${round_pause} s)"
printf '%-26s %-20s %9s %9s  %s\n' scenario options seconds printed "naming line"
for entry in "${cases[@]}"; do
  IFS='|' read -r scenario options pattern <<<"$entry"
  read -ra extra <<<"$options"
  # Each line with the moment it arrived.
  scripts/with-sim --scenario "$scenario" --restart-seconds 0 --dhcp-seconds 0 -- \
    "$demo" --network HomeNet --timeouts "$timeouts" "${extra[@]+"${extra[@]}"}" 2>&1 |
    while IFS= read -r line; do printf '%s\t%s\n' "$EPOCHREALTIME" "$line"; done >"$work/run.log" || true
  awk -F '\t' -v pattern="$pattern" -v pause="$round_pause" -v portal="$([[ $scenario == portal* ]] && echo 1)" '
    function clock(text) {  # "2027-01-03 11:23:21  ..." as seconds of the day
      if (text !~ /^[0-9-]+ [0-9][0-9]:[0-9][0-9]:[0-9][0-9]  /) return -1
      return substr(text, 12, 2) * 3600 + substr(text, 15, 2) * 60 + substr(text, 18, 2)
    }
    { stamped = clock($2); if (stamped >= 0) printed = stamped }
    start == "" && $2 ~ /Testing Internet\.\.\./ { start = $1; start_printed = printed; next }
    start != "" && $2 ~ pattern {
      seconds = $1 - start
      verdict = portal ? (seconds < pause ? "  (within budget)" : "  (OVER BUDGET)") : ""
      line = $2; sub(/^[0-9-]+ [0-9:]+  /, "", line); sub(/^ +/, "", line)
      printf "%9.2f %9d  %s%s\n", seconds, printed - start_printed, substr(line, 1, 70), verdict
      found = 1; exit
    }
    { last = $2 }
    END {
      if (found) exit
      if (start == "") printf "%9s %9s  no \"Testing Internet...\"; last line: %s\n", "-", "-", substr(last, 1, 60)
      else printf "%9s %9s  not named; last line: %s\n", "-", "-", substr(last, 1, 60)
    }' "$work/run.log" | { printf '%-26s %-20s ' "$scenario" "${options:--}"; cat; }
done
