#!/usr/bin/env bash
# The installer with its real payload, under Wine in a prefix of its own, tried as a user would:
# - made twice from the same staged files, signed once with a throw-away certificate (and a
#   throw-away time-stamping authority, offline) and once unsigned; every signed file verifies,
#   and without its signature each is the staged file again, byte for byte;
# - an older build installed for the current user, then this one over it and over itself: the
#   older build's files gone, one program, one Start menu entry, one Apps & features entry with
#   the new version, an uninstaller that carries its signature as written at install time;
# - the installed command line answers from the install folder alone; the installed program on
#   Windows' own platform under Xvfb (a stale profile file in the temporary folder must be gone,
#   the window must show; a screenshot is kept); while it runs, neither the uninstaller nor the
#   installer changes anything (exit code 2); it closes with exit code 0;
# - for all users after the per-user install: the per-user one is gone; then uninstalled;
# - into a folder whose name holds spaces and non-ASCII letters, uninstalled by its Apps &
#   features command: everything gone but a file of the user's own in that folder.
#   installer.sh CONFIG PROGRAM_EXE LIBRARY_PREFIX WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
config=$1 program=$2 prefix=$3 work=$4
# shellcheck source=/dev/null
source "$config"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# Wine reads the names of files and arguments through the locale's character set.
export LC_ALL=C.UTF-8

failures=0
check() {  # name, command...
  local name=$1
  shift
  if "$@"; then echo "ok    $name"; else echo "FAIL  $name"; failures=$((failures + 1)); fi
}

rm -rf "$work"
mkdir -p "$work"
version=$(cat "$build_dir/version.txt")
older=0.9.0

echo "== staging and building the installers"
"$source_dir/installer/stage-windows" "$program" "$prefix" "$work/staging"
certs=$work/certificates
mkdir -p "$certs"
for role in code tsa; do
  usage=codeSigning
  [ "$role" = code ] || usage=critical,timeStamping
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Throw-away $role certificate" \
    -addext basicConstraints=critical,CA:FALSE -addext keyUsage=critical,digitalSignature \
    -addext extendedKeyUsage=$usage -keyout "$certs/$role.key" -out "$certs/$role.pem" 2>/dev/null
done
# The throw-away certificate's password: random, with a space in it.
password="$(openssl rand -hex 12) $(openssl rand -hex 12)"
openssl pkcs12 -export -inkey "$certs/code.key" -in "$certs/code.pem" -out "$certs/code.pfx" -passout fd:3 3<<<"$password"
signed_log=$work/signed-build.log
RKV3MA_SIGN_PKCS12=$certs/code.pfx RKV3MA_SIGN_PASSWORD=$password RKV3MA_SIGN_TEST_TSA_CERTS=$certs/tsa.pem \
  RKV3MA_SIGN_TEST_TSA_KEY=$certs/tsa.key "$source_dir/installer/build-installer" "$work/staging" "$version" \
  "$work/setup.exe" >"$signed_log" 2>&1 || { cat "$signed_log"; exit 1; }
"$source_dir/installer/build-installer" "$work/staging" "$version" "$work/setup-unsigned.exe" >"$work/unsigned-build.log"
# The older build: unsigned, with a file that this one no longer has.
cp -a "$work/staging" "$work/older-staging"
cp "$work/staging/libwinpthread-1.dll" "$work/older-staging/gone-in-$version.dll"
"$source_dir/installer/build-installer" "$work/older-staging" "$older" "$work/setup-older.exe" >/dev/null
size=$(stat -c %s "$work/setup.exe")
echo "installer: $size bytes (unsigned: $(stat -c %s "$work/setup-unsigned.exe")); payload: $(du -sb "$work/staging" | cut -f1) bytes in $(find "$work/staging" -type f | wc -l) files"
check "installer at most 25 MB" test "$size" -le $((25 * 1024 * 1024))
check "the signed build names no password" bash -c '! grep -qF "$1" "$2"' _ "$password" "$signed_log"
check "an unsigned build says so, once" test "$(grep -c '^Not signed' "$work/unsigned-build.log")" -eq 1
verified() {  # file: signed by the throw-away certificate, with a time stamp of the throw-away authority
  local report
  report=$(osslsigncode verify -CAfile "$certs/code.pem" -TSA-CAfile "$certs/tsa.pem" -in "$1" 2>&1) &&
    grep -q '^Timestamp Server Signature verification: ok' <<<"$report" &&
    grep -q '^Signature verification: ok' <<<"$report"
}
check "the installer verifies, with its time stamp" verified "$work/setup.exe"

# A prefix of its own, with the fake commands; the program must find its DLLs in its own folder.
export RKV3MA_WINE_PREFIX=$work/prefix RKV3MA_WINE_NO_DLL_PATH=1
unset QT_QPA_PLATFORM RKV3MA_WINE_QTEST
export WINEPREFIX=$RKV3MA_WINE_PREFIX WINEDEBUG=-all
run() { bash "$here/wine-run" "$config" "$@"; }
# A command line as Windows runs it: /D= and _?= must stand unquoted.
run_line() { run "$build_dir/tests/wine/wine_env.exe" --raw "$1"; }
trap '"$wineserver" -k 2>/dev/null || true; [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
run --prepare >/dev/null

user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RKV3MA-WiFi-Config'
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\RKV3MA-WiFi-Config'
# reg writes to a pipe in the console's code page (437 here).
# A query that fails (no such value, or reg itself did not run) gives nothing, which the check that
# reads it names, instead of ending the script unseen under set -e.
value() { { run reg query "$1" /v "$2" 2>/dev/null || true; } | iconv -f CP437 -t UTF-8 | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }
unix_path() { { run winepath -u "$1" 2>/dev/null || true; } | tr -d '\r'; }
windows_path() { { run winepath -w "$1" 2>/dev/null || true; } | tr -d '\r'; }
shortcuts() { find "$WINEPREFIX/drive_c" -name 'RKV3MA Wi-Fi Config.lnk' | wc -l; }
entries() { local n=0; [ -z "$(value "$user_key" DisplayName)" ] || n=$((n + 1)); [ -z "$(value "$machine_key" DisplayName)" ] || n=$((n + 1)); echo "$n"; }
# The prefix's server stays up for the whole test: wait for results, not for the server.
wait_for() { for _ in $(seq 120); do "$@" && return 0; sleep 0.5; done; return 1; }
# A snapshot of what is installed: files with their checksums, the entries, the shortcuts.
state() {  # install folder
  (cd "$1" && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
  value "$user_key" DisplayVersion
  value "$machine_key" DisplayVersion
  shortcuts
}

echo "== an older build, then this one over it and over itself (current user)"
status=0
run "$work/setup-older.exe" /S /CurrentUser || status=$?
location=$(value "$user_key" InstallLocation)
folder=$( [ -z "$location" ] || unix_path "$location")
echo "the older build's installer: exit status $status, install location \"$location\""
check "the older build installed" test "$status" -eq 0 -a -n "$folder" -a -f "$folder/gone-in-$version.dll" \
  -a "$(value "$user_key" DisplayVersion)" = "$older"
for round in "over $older" "over itself"; do
  status=0
  run "$work/setup.exe" /S /CurrentUser || status=$?
  check "installed $round: exit code 0, into the same folder" test "$status" -eq 0 -a "$(value "$user_key" InstallLocation)" = "$location"
  check "installed $round: one Start menu entry, one Apps & features entry, version $version" \
    test "$(shortcuts)" -eq 1 -a "$(entries)" -eq 1 -a "$(value "$user_key" DisplayVersion)" = "$version"
done
check "installed: program, command line, Qt, plugins and uninstaller" test -f "$folder/rkv3ma-wifi-config.exe" \
  -a -f "$folder/rkv3ma-wifi-config-cli.exe" -a -f "$folder/Qt6Widgets.dll" -a -f "$folder/platforms/qwindows.dll" -a -f "$folder/uninstall.exe"
check "the older build's own file is gone" test ! -e "$folder/gone-in-$version.dll"
check "the uninstaller written at install time verifies, with its time stamp" verified "$folder/uninstall.exe"
unsigned_again=yes
while read -r file; do
  relative=${file#"$folder"/}
  [ "$relative" != uninstall.exe ] || continue
  if ! verified "$file"; then echo "      not signed: $relative"; unsigned_again=no; continue; fi
  rm -f "$work/bare"
  osslsigncode remove-signature -in "$file" -out "$work/bare" >/dev/null 2>&1
  cmp -s "$work/bare" "$work/staging/$relative" || { echo "      differs without its signature: $relative"; unsigned_again=no; }
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \))
check "every installed program and DLL verifies, and without its signature is the staged file" test "$unsigned_again" = yes
# From the install folder alone (no DLL path): its usage.
answers_help() {  # install folder: its command line gives its usage, from that folder alone
  local usage
  usage=$(run "$1/rkv3ma-wifi-config-cli.exe" --help 2>&1 | tr -d '\r' || true)
  grep -q "Usage: rkv3ma-wifi-config-cli --network NAME" <<<"$usage"
}
check "the installed command line answers --help" answers_help "$folder"
check "the installed command line carries its own name and the version in its version information" \
  bash -c 'strings -a -el "$1" | grep -qx rkv3ma-wifi-config-cli.exe && strings -a -el "$1" | grep -qx "$2"' _ "$folder/rkv3ma-wifi-config-cli.exe" "$version"

echo "== the installed program"
# The user's temporary folder (TEMP in the prefix's registry: C:\users\<user>\Temp).
temp_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type d -name Temp ! -path '*/Public/*' | head -1)
[ -n "$temp_dir" ] || { echo "FAIL: no temporary folder in the prefix"; exit 1; }
echo "<keyMaterial>stale</keyMaterial>" >"$temp_dir/rkv_wifi_0123456789abcdef.xml"
# Left by a run killed a while ago: a file younger than a minute may be another run's.
touch -d "2 minutes ago" "$temp_dir/rkv_wifi_0123456789abcdef.xml"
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

# While it runs: a silent uninstall (in place, so that its exit code is the uninstaller's own)
# and a silent install over it change nothing and end with exit code 2.
before=$(state "$folder")
status=0
run_line "\"$location\\uninstall.exe\" /S /CurrentUser _?=$location" || status=$?
check "uninstalling while the program runs: exit code 2" test "$status" -eq 2
check "uninstalling while the program runs: nothing removed" test "$(state "$folder")" = "$before"
status=0
run "$work/setup.exe" /S /CurrentUser || status=$?
check "installing while the program runs: exit code 2, nothing changed" test "$status" -eq 2 -a "$(state "$folder")" = "$before"

run taskkill /IM rkv3ma-wifi-config.exe >/dev/null 2>&1 || true
status=0
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
wait "$program_pid" || status=$?
echo "closed after $(( $(date +%s) - started )) s, exit code $status"
check "the program exits with 0 when its window is closed" test "$status" -eq 0

echo "== for all users, after the per-user install"
status=0
run "$work/setup.exe" /S /AllUsers || status=$?
machine_location=$(value "$machine_key" InstallLocation)
machine_folder=$( [ -z "$machine_location" ] || unix_path "$machine_location")
check "installed for all users: exit code 0, program in place" test "$status" -eq 0 -a -n "$machine_folder" \
  -a -f "$machine_folder/rkv3ma-wifi-config.exe"
check "the per-user install is gone: folder, entry and shortcut" test ! -e "$folder" -a -z "$(value "$user_key" DisplayName)" \
  -a "$(shortcuts)" -eq 1 -a "$(entries)" -eq 1 -a "$(value "$machine_key" DisplayVersion)" = "$version"
run_line "$(value "$machine_key" QuietUninstallString)" || true
wait_for bash -c '[ ! -e "$1" ]' _ "$machine_folder" || true
check "uninstalled for all users: folder, shortcut and entry gone" test ! -e "$machine_folder" -a "$(shortcuts)" -eq 0 \
  -a "$(entries)" -eq 0

echo "== into a folder named with spaces and non-ASCII letters"
chosen='C:\Prögramme für Tests\RKV3MA Wi-Fi Config'
status=0
run_line "\"$(windows_path "$work/setup.exe")\" /S /CurrentUser /D=$chosen" || status=$?
chosen_folder=$(unix_path "$chosen")
check "installed there: exit code 0, the entry names it" test "$status" -eq 0 -a "$(value "$user_key" InstallLocation)" = "$chosen"
check "the command line answers from there" answers_help "$chosen_folder"
echo "my own notes" >"$chosen_folder/notes.txt"
# As Apps & features runs it; the uninstaller goes on from a copy of itself in the temporary folder.
run_line "$(value "$user_key" QuietUninstallString)" || true
uninstalled() { [ ! -e "$chosen_folder/uninstall.exe" ] && [ "$(shortcuts)" -eq 0 ]; }
wait_for uninstalled || true
check "uninstalled from there: only the user's own file is left" \
  test "$(cd "$chosen_folder" && find . -mindepth 1)" = ./notes.txt -a "$(shortcuts)" -eq 0 -a "$(entries)" -eq 0

echo "$failures failed"
[ "$failures" -eq 0 ]
