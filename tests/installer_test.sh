#!/usr/bin/env bash
# The Windows installer under Wine, as a user runs it: its first page (the driver reads it); a
# silent install for the current user and one for all users, with the Start-menu entries and the
# Add/Remove Programs entry; the installed tool answers a pair as the build's tool does; the
# installed window starts and ends; the uninstaller leaves nothing: no file, no folder, no
# shortcut, no registry entry.
#
#   installer_test.sh INSTALLER WINDOW-DRIVER BUILT-TOOL WINE-RUN
set -euo pipefail
installer=$1 driver=$2 tool=$3 wine=$4
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvalgrid'

fail() {
  echo "installer_test: $*" >&2
  exit 1
}

# A value of the Add/Remove Programs entry, from the registry hive of the mode.
entry() {
  local hive=$1 name=$2
  "$wine" reg query "$hive\\$key" /v "$name" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$name *REG_[A-Z]* *//p"
}

# Waits up to a minute for a condition.
await() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

no_settings() { ! "$wine" reg query 'HKCU\Software\Orvalgrid' >/dev/null 2>&1; }
shortcuts() { find "$drive_c" -name 'Orvalgrid*.lnk' | wc -l; }
no_shortcuts() { [ "$(shortcuts)" = 0 ]; }
no_entry() { [ -z "$(entry "$1" DisplayName)" ]; }

# Every folder and file of drive C: except Wine's own, which Wine itself changes as it runs.
contents() { (cd "$drive_c" && find . -path ./windows -prune -o -print | sort); }

unchanged() { [ "$(contents)" = "$before" ]; }

# A text file for Windows: every line ends in CR LF.
crlf() { [ "$(grep -c $'\r$' "$1")" = "$(wc -l <"$1")" ]; }

# The description of a shortcut, as Explorer shows it.
described() { strings -el "$1" | grep -qF -- "$2"; }

cd "$(dirname "$installer")"
drive_c=$("$wine" winepath -u 'C:\' 2>/dev/null | tr -d '\r')
expected=$("$wine" "$tool" JO62QM KN23SW | tr -d '\r')

"$wine" "$driver" --gtest_also_run_disabled_tests --gtest_filter=Win32Driver.DISABLED_InstallerShowsOrvalgrid \
  "$installer" || fail "the installer's first page"
before=$(contents)

for mode in CurrentUser AllUsers; do
  echo "== $mode =="
  hive=HKCU
  [ $mode = AllUsers ] && hive=HKLM
  "$wine" "$installer" /S /$mode
  location=$(entry $hive InstallLocation)
  [ -n "$location" ] || fail "$mode: no Add/Remove Programs entry"
  folder=$("$wine" winepath -u "$location" 2>/dev/null | tr -d '\r')
  for file in orvalgrid.exe orvalgrid-qrb.exe LICENSE.txt README.txt cty.csv cty-copyright.txt \
    uninstall.exe; do
    [ -f "$folder/$file" ] || fail "$mode: $file not installed in $location"
  done
  [ "$(entry $hive DisplayName)" = Orvalgrid ] || fail "$mode: display name"
  [ -n "$(entry $hive DisplayVersion)" ] || fail "$mode: no version"
  [ -n "$(entry $hive Publisher)" ] || fail "$mode: no publisher"
  [ "$(entry $hive DisplayIcon)" = "$location\\orvalgrid.exe,0" ] || fail "$mode: icon"
  [ "$(entry $hive UninstallString)" = "\"$location\\uninstall.exe\" /$mode" ] ||
    fail "$mode: uninstall command"
  size=$(($(entry $hive EstimatedSize)))
  [ "$size" -gt 100 ] && [ "$size" -lt 100000 ] || fail "$mode: estimated size $size KiB"
  [ "$(shortcuts)" = 4 ] ||
    fail "$mode: the Start menu has not the program, its map, read-me and prompt"
  menu=$(dirname "$(find "$drive_c" -name 'Orvalgrid.lnk')")
  described "$menu/Orvalgrid.lnk" "Distance and bearing between two Maidenhead locators" ||
    fail "$mode: the shortcut's description"
  described "$menu/Orvalgrid map.lnk" "--map" || fail "$mode: the map's shortcut"
  described "$menu/Orvalgrid command prompt.lnk" "orvalgrid-qrb --help" ||
    fail "$mode: the command prompt's shortcut"
  crlf "$folder/README.txt" && crlf "$folder/LICENSE.txt" || fail "$mode: texts not in CR LF"

  [ "$("$wine" "$location\\orvalgrid-qrb.exe" JO62QM KN23SW | tr -d '\r')" = "$expected" ] ||
    fail "$mode: the installed tool answers otherwise"
  # The country file beside it, found with nothing named.
  "$wine" "$location\\orvalgrid-qrb.exe" --call YO3ABC | tr -d '\r' | grep -qx 'Country: *Romania' ||
    fail "$mode: the installed tool finds no country file"
  "$wine" "$driver" --gtest_filter=Win32Driver.EndsWithTheSession "$location\\orvalgrid.exe" ||
    fail "$mode: the installed window"
  # The window's one setting, as its first turn of the antenna keeps it.
  "$wine" reg add 'HKCU\Software\Orvalgrid' /v rotator /d 127.0.0.1:4533 /f >/dev/null

  # The uninstaller hands over to a copy of itself and returns before the files are gone.
  "$wine" "$location\\uninstall.exe" /S /$mode
  # Each is awaited: the copy removes them one after another, the folder not last.
  await test ! -e "$folder" || fail "$mode: $location is still there"
  await no_shortcuts || fail "$mode: the shortcut is still there"
  await no_entry "$hive" || fail "$mode: the Add/Remove Programs entry is still there"
  await no_settings || fail "$mode: the settings are still there"
  await unchanged || fail "$mode: left behind: $(diff <(echo "$before") <(contents))"
done
echo "installer_test: installed, used and removed for the current user and for all users"
