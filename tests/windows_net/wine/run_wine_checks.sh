#!/usr/bin/env bash
# The Qt-free Windows code, built with MinGW by the build (tests/CMakeLists.txt) and run here under
# Wine in a prefix of its own, with no network but loopback (unshare -n). Exit 77 (skipped) where
# wine64 or unshare is missing.
#   run_wine_checks.sh WORK_DIR
set -euo pipefail
work=$1

wine=$(command -v wine64 || true)
[ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || [ ! -x /usr/lib/wine/wineserver ] || wineserver=/usr/lib/wine/wineserver
if [ -z "$wine" ] || [ -z "$wineserver" ]; then
  echo "SKIPPED: wine64 is not installed (scripts/setup installs it)"
  exit 77
fi
if ! unshare -n true 2>/dev/null; then
  echo "SKIPPED: unshare -n is not allowed here; Wine programs run only without a network"
  exit 77
fi

mkdir -p "$work/locales"

echo "== locales for Wine's code pages (in the work folder, no system change)"
for locale in de_DE ru_RU zh_CN ja_JP; do
  [ -d "$work/locales/$locale.UTF-8" ] || localedef -i "$locale" -f UTF-8 "$work/locales/$locale.UTF-8" 2>/dev/null || true
done

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" LOCPATH=$work/locales
trap 'unshare -n "$wineserver" -k 2>/dev/null || true' EXIT
# Everything Wine runs runs inside one network namespace with loopback alone.
in_wine() { unshare -n sh -c 'ip link set lo up 2>/dev/null; exec "$@"' sh "$@"; }
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  echo "== creating the Wine prefix"
  in_wine "$wine" wineboot --init >/dev/null 2>&1 || true
fi
system32=$WINEPREFIX/drive_c/windows/system32
cp "$work/wlanapi.dll" "$system32/wlanapi.dll"

failures=0
check() {  # name, command...
  local name=$1
  shift
  if "$@"; then echo "ok    $name"; else echo "FAIL  $name"; failures=$((failures + 1)); fi
}

echo "== console output decoder"
decode() {  # locale mode bytes expected
  LC_ALL=$1.UTF-8 in_wine "$wine" "$work/bin/decoder_check.exe" "$2" "$3" "$4"
}
check "de_DE netsh text in cp850 (OEM)" decode de_DE oem \
  4765728474657479703a2044726168746c6f7320285363686e6974747374656c6c6520616b7469766965727429 \
  476572c3a474657479703a2044726168746c6f7320285363686e6974747374656c6c6520616b7469766965727429
check "de_DE text in cp1252 (ANSI)" decode de_DE ansi \
  476572e474657479703a2044726168746c6f7320285363686e6974747374656c6c6520616b7469766965727429 \
  476572c3a474657479703a2044726168746c6f7320285363686e6974747374656c6c6520616b7469766965727429
check "ru_RU netsh text in cp866 (OEM)" decode ru_RU oem \
  98a8e4e0aea2a0ada8a53a2043434d502c2092a8af20afe0aea2a5e0aaa820afaea4aba8adadaee1e2a8 \
  d0a8d0b8d184d180d0bed0b2d0b0d0bdd0b8d0b53a2043434d502c20d0a2d0b8d0bf20d0bfd180d0bed0b2d0b5d180d0bad0b820d0bfd0bed0b4d0bbd0b8d0bdd0bdd0bed181d182d0b8
check "zh_CN netsh text in GBK (OEM 936)" decode zh_CN oem \
  cedecfdfbed6d3f2cdf8bdd3bfda20c9edb7ddd1e9d6a4 \
  e697a0e7babfe5b180e59f9fe7bd91e68ea5e58fa320e8baabe4bbbde9aa8ce8af81
check "ja_JP netsh text in cp932 (OEM)" decode ja_JP oem \
  838f83438384838c835820836c83628367838f815b834e90da91b12094468fd8 \
  e383afe382a4e383a4e383ace382b920e3838de38383e38388e383afe383bce382afe68ea5e7b69a20e8aa8de8a8bc
# The same cp850 bytes read with the ANSI page come out wrong: the row above tells the pages apart.
refuses() { ! "$@" >/dev/null; }
check "de_DE cp850 bytes are not read as ANSI" refuses decode de_DE ansi \
  4765728474657479703a2044726168746c6f7320285363686e6974747374656c6c6520616b7469766965727429 \
  476572c3a474657479703a2044726168746c6f7320285363686e6974747374656c6c6520616b7469766965727429

echo "== scan trigger against the stand-in wlanapi.dll"
trigger() {  # mode expected-log
  local log=$work/wlanapi-$1.log
  rm -f "$log"
  # Wine's drive Z: is the Unix root.
  RKV3MA_WLANAPI_MODE=$1 RKV3MA_WLANAPI_LOG="Z:${log//\//\\}" \
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;wlanapi=n" in_wine "$wine" "$work/bin/scan_trigger_check.exe"
  local got
  got=$(tr -d '\r' <"$log" 2>/dev/null | tr '\n' ' ' || true)
  [ "$got" = "$2" ] || { echo "  log: '$got', expected '$2'"; return 1; }
}
check "three interfaces: each scanned once, list freed once, handle closed once" \
  trigger three "open enum scan 100 scan 101 scan 102 free close "
check "no interfaces" trigger none "open enum free close "
check "enumeration fails" trigger enum-fails "open enum close "
check "open fails" trigger open-fails "open "
# bin/ holds a planted wlanapi.dll beside the program; only "planted" in a log would show it loaded.
check "the wlanapi.dll beside the program is not loaded" refuses grep -h planted "$work"/wlanapi-three.log

echo "== commands by full path"
path_report=$(cd "$work/planted" && in_wine "$wine" "$work/bin/program_path_check.exe" | tr -d '\r')
echo "$path_report" | sed 's/^/  /'
check "netsh's full path is in the system folder" grep -qi '^path: C:\\windows\\system32\\netsh.exe$' <<<"$path_report"
check "the planted netsh.exe in the working folder is not started" grep -q '^full path: system$' <<<"$path_report"

echo "== credentials in Windows Credential Manager"
credential_report=$(in_wine "$wine" "$work/bin/credential_check.exe" | tr -d '\r') || true
echo "$credential_report"
check "every credential case" bash -c '[ -n "$1" ] && ! grep -q FAIL <<<"$1"' _ "$credential_report"

echo "== the program's resources"
version_report=$(in_wine "$wine" "$work/bin/version_check.exe" | tr -d '\r') || true
echo "$version_report" | sed 's/^/  /'
check "version 2.6.10 read back with GetFileVersionInfoW" \
  bash -c 'grep -qx "fixed: 2.6.10.0" <<<"$1" && grep -qx "FileVersion: 2.6.10" <<<"$1" && grep -qx "ProductVersion: 2.6.10" <<<"$1"' _ "$version_report"
check "manifest and icon linked in" bash -c 'grep -qx "manifest: yes" <<<"$1" && grep -qx "icon: yes" <<<"$1"' _ "$version_report"

echo "$failures failed"
[ "$failures" -eq 0 ]
