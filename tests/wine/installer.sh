#!/usr/bin/env bash
# The installer with its real payload, under Wine in a prefix of its own: stages the program with
# what it loads (and the command line beside it), builds the installer, installs it silently for
# the current user, asks the installed command line for its usage, starts the
# installed program on Windows' own platform under Xvfb (a stale profile file in the temporary
# folder must be gone, the window must show; a screenshot is kept), closes it (exit code 0),
# uninstalls silently and checks that nothing is left.
#   installer.sh CONFIG PROGRAM_EXE LIBRARY_PREFIX WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
config=$1 program=$2 prefix=$3 work=$4
# shellcheck source=/dev/null
source "$config"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

failures=0
check() {  # name, command...
  local name=$1
  shift
  if "$@"; then echo "ok    $name"; else echo "FAIL  $name"; failures=$((failures + 1)); fi
}

rm -rf "$work"
mkdir -p "$work"
echo "== staging and building the installer"
"$source_dir/installer/stage-windows" "$program" "$prefix" "$work/staging"
makensis -V1 -DSTAGING="$work/staging" -DOUTPUT="$work/rkv3ma-wifi-config-setup.exe" -DVERSION="$(cat "$build_dir/version.txt")" \
  "$source_dir/installer/rkv3ma-wifi-config.nsi" >/dev/null
size=$(stat -c %s "$work/rkv3ma-wifi-config-setup.exe")
echo "installer: $size bytes; payload: $(du -sb "$work/staging" | cut -f1) bytes in $(find "$work/staging" -type f | wc -l) files"
check "installer at most 25 MB" test "$size" -le $((25 * 1024 * 1024))

# A prefix of its own, with the fake commands; the program must find its DLLs in its own folder.
export RKV3MA_WINE_PREFIX=$work/prefix RKV3MA_WINE_NO_DLL_PATH=1
unset QT_QPA_PLATFORM RKV3MA_WINE_QTEST
export WINEPREFIX=$RKV3MA_WINE_PREFIX WINEDEBUG=-all
run() { bash "$here/wine-run" "$config" "$@"; }
trap '"$wineserver" -k 2>/dev/null || true; [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
run --prepare >/dev/null

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RKV3MA-WiFi-Config'
installed() { run reg query "$key" /v InstallLocation 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }
unix_path() { run winepath -u "$1" 2>/dev/null | tr -d '\r'; }

echo "== silent install"
run "$work/rkv3ma-wifi-config-setup.exe" /S /CurrentUser
# The prefix's server stays up for the whole test: wait for results, not for the server.
wait_for() { for _ in $(seq 120); do "$@" && return 0; sleep 0.5; done; return 1; }
location=$(installed)
folder=$( [ -z "$location" ] || unix_path "$location")
check "installed: program, Qt, plugins and uninstaller" test -n "$folder" -a -f "$folder/rkv3ma-wifi-config.exe" \
  -a -f "$folder/Qt6Widgets.dll" -a -f "$folder/platforms/qwindows.dll" -a -f "$folder/uninstall.exe"
check "installed: the unattended command line" test -n "$folder" -a -f "$folder/rkv3ma-wifi-config-cli.exe"
# From the install folder alone (no DLL path): its usage.
cli_help=$( [ -z "$folder" ] || run "$folder/rkv3ma-wifi-config-cli.exe" --help 2>&1 | tr -d '\r' || true)
check "the installed command line answers --help" grep -q "Usage: rkv3ma-wifi-config-cli --network NAME" <<<"$cli_help"
check "installed: Start menu shortcut" test -n "$(find "$WINEPREFIX/drive_c/users" -name 'RKV3MA Wi-Fi Config.lnk')"
check "installed: uninstall entry with its version" bash -c 'grep -q 2.6.10 <<<"$1"' _ \
  "$(run reg query "$key" /v DisplayVersion 2>/dev/null)"

echo "== the installed program"
# The user's temporary folder (TEMP in the prefix's registry: C:\users\<user>\Temp).
temp_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type d -name Temp ! -path '*/Public/*' | head -1)
[ -n "$temp_dir" ] || { echo "FAIL: no temporary folder in the prefix"; exit 1; }
echo "<keyMaterial>stale</keyMaterial>" >"$temp_dir/rkv_wifi_0123456789abcdef.xml"
scenario=$work/scenario
mkdir -p "$scenario"
printf '\r\nInterface name : Wi-Fi\r\nThere are 2 networks currently visible.\r\n\r\nSSID 1 : RKV3MA-5F2A\r\n    Network type            : Infrastructure\r\n\r\nSSID 2 : Caf\xc3\xa9 & Bar\r\n    Network type            : Infrastructure\r\n\r\n' \
  >"$scenario/netsh-wlan-show-networks.stdout"
printf '\r\nThere is 1 interface on the system:\r\n\r\n    Name                   : Wi-Fi\r\n    State                  : disconnected\r\n' \
  >"$scenario/netsh-wlan-show-interfaces.stdout"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
started=$(date +%s)
DISPLAY=$display RKV3MA_FAKE_COMMANDS=$scenario QT_QPA_PLATFORM=windows run "$folder/rkv3ma-wifi-config.exe" \
  >"$work/program.log" 2>&1 &
program_pid=$!
# The program removes the stale file as it starts and scans through netsh once its window is up:
# each waited for as it happens (Wine is slow on a busy machine), a minute at the most.
wait_for bash -c '[ ! -e "$1" ] && [ -s "$2" ]' _ "$temp_dir/rkv_wifi_0123456789abcdef.xml" "$scenario/calls.log" || true
check "a stale profile file in the temporary folder is gone after the start" test ! -e "$temp_dir/rkv_wifi_0123456789abcdef.xml"
check "the program scanned through the system folder's netsh" grep -q '"show","networks"' "$scenario/calls.log"
# The window on the screen: a picture with something drawn in it. The device list follows the
# scan's 1.5 s pause, so the kept picture is taken a little later.
drawn() {
  import -display "$display" -window root "$work/windows-program.png" &&
    [ "$(identify -format "%[fx:standard_deviation>0.01]" "$work/windows-program.png")" = 1 ]
}
wait_for drawn || true
sleep 3
import -display "$display" -window root "$work/windows-program.png"
mkdir -p "$build_dir/screenshots"
cp "$work/windows-program.png" "$build_dir/screenshots/windows-program.png"
check "the window shows (the screen is not blank)" \
  bash -c '[ "$(identify -format "%[fx:standard_deviation>0.01]" "$1")" = 1 ]' _ "$work/windows-program.png"
run taskkill /IM rkv3ma-wifi-config.exe >/dev/null 2>&1 || true
status=0
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
wait "$program_pid" || status=$?
echo "closed after $(( $(date +%s) - started )) s, exit code $status"
check "the program exits with 0 when its window is closed" test "$status" -eq 0

echo "== silent uninstall"
run "$(run winepath -w "$folder/uninstall.exe" | tr -d '\r')" /S /CurrentUser
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_for bash -c '[ ! -e "$1" ]' _ "$folder" || true
wait_for bash -c '[ -z "$(find "$1/drive_c/users" -name "RKV3MA Wi-Fi Config.lnk")" ]' _ "$WINEPREFIX" || true
check "uninstalled: folder, shortcut and entry gone" bash -c '[ ! -e "$1" ] && [ -z "$(find "$2/drive_c/users" -name "RKV3MA Wi-Fi Config.lnk")" ]' \
  _ "$folder" "$WINEPREFIX"
check "uninstalled: no uninstall entry" test -z "$(installed)"

echo "$failures failed"
[ "$failures" -eq 0 ]
