#!/bin/sh
# Runs a Windows program under Wine on a screen of another number of pixels per inch: in a Wine
# prefix of that number's own beside the build's (made on first use), whose LogPixels says it.
#
#   at_dpi.sh DPI WINE-RUN PROGRAM [ARGUMENTS...]
set -eu
dpi=$1 wine=$2
shift 2
dir=$(pwd)
while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
export ORVALGRID_WINEPREFIX="$dir/wine-prefix-$dpi-dpi"
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
exec "$wine" "$@"
