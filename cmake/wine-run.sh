#!/bin/sh
# Runs a Windows program under wine64 with a Wine prefix of its build's own (wine-prefix in the
# build folder, found from the current folder up), so that nothing is written to $HOME. The
# first run makes the prefix; Wine's Mono and Gecko installers are not needed and not offered.
dir=$(pwd)
while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
export WINEPREFIX="${ORVALGRID_WINEPREFIX:-$dir/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
exec /usr/lib/wine/wine64 "$@"
