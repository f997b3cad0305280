#!/usr/bin/env bash
# The real program with its map on a desktop, driven from outside as a user drives it (run by
# desktop_session.sh): "orvalgrid --map" opens both windows with the form active, which gets its
# icon; closing the map leaves the program running and F2 brings the map back; closing the form
# ends the program, the map with it.
set -euo pipefail
program=$1

fail() {
  echo "map_window_e2e: $1" >&2
  exit 1
}

# Waits until a condition holds, while the program runs, for a minute at most.
await() {
  local deadline=$((SECONDS + 60))
  until "$@" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for: $*"
    [ "$SECONDS" -lt "$deadline" ] || fail "a minute passed waiting for: $*"
    sleep 0.05
  done
}

active_is() { [ "$(xdotool getactivewindow getwindowname)" = "$1" ]; }
# The keyboard's focus is in the window: a key sent before it is lost on a busy machine.
focused() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
map_shown() { xdotool search --onlyvisible --name '^Great-circle map' ; }
no_map() { ! map_shown; }

"$program" --map &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
await map_shown
await active_is Orvalgrid
# The form's icon follows once the window is up.
form=$(xdotool search --onlyvisible --name '^Orvalgrid$' | head -1)
has_icon() { xprop -id "$form" _NET_WM_ICON | grep -q "Icon (64 x 64)"; }
await has_icon

map=$(map_shown | head -1)
xdotool windowactivate --sync "$map"
await focused "$map"
xdotool key alt+F4
await no_map
await active_is Orvalgrid
await focused "$form"
kill -0 "$pid" || fail "closing the map ended the program"

xdotool key F2
await map_shown
await active_is Orvalgrid
await focused "$form"
xdotool key alt+F4
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "closing the form left the program running"
wait "$pid" || fail "the program ended with status $?"
echo "map_window_e2e: passed"
