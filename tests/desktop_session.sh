#!/usr/bin/env bash
# Runs a command on a desktop of its own, as a user's would be: a virtual X server (Xvfb) with the
# openbox window manager, and a D-Bus session in which the accessibility bus starts on demand.
# All of it ends with the command, whose exit status this returns.
set -euo pipefail

scratch=$(mktemp -d)
pids=()
cleanup() {
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Waits for a condition (a command that succeeds), while the process it depends on lives.
await() {
  local pid=$1 what=$2
  shift 2
  until "$@" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "desktop_session: $what did not start" >&2
      cat "$scratch"/*.log >&2 || true
      exit 1
    fi
    sleep 0.05
  done
}

# The server picks a free display and writes its number when it is ready for clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
await "${pids[0]}" "the X server" test -s "$scratch/display"
export DISPLAY=":$(cat "$scratch/display")"

HOME=$scratch openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
await "${pids[1]}" "the window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

export XDG_RUNTIME_DIR=$scratch
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
