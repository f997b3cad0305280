#!/bin/sh
# Runs a Windows program under wine64 with a Wine prefix of its build's own (wine-prefix in the
# build folder, found from the current folder up), so that nothing is written to $HOME. The
# first run makes the prefix; Wine's Mono and Gecko installers are not needed and not offered.
dir=$(pwd)
while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
export WINEPREFIX="${ORVALGRID_WINEPREFIX:-$dir/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
# A new prefix starts no debugger for a program that crashes: the program ends, and its test
# fails. Wine's debugger once hung attaching to one of Wine's own services that had crashed while
# a loaded machine started the prefix's server, and held a test for minutes.
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  /usr/lib/wine/wine64 reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /d '' /f >/dev/null 2>&1
fi
exec /usr/lib/wine/wine64 "$@"
