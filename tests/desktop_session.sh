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

# Waits for a condition (a command that succeeds) while the process it depends on lives; fails
# when the process has ended.
await() {
  local pid=$1
  shift
  until "$@" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
}

fail() {
  echo "desktop_session: $1 did not start" >&2
  cat "$scratch"/*.log >&2 || true
  exit 1
}

# A display number picked at random, not the lowest free one: a server that has just ended may
# still hold the sockets of its number for a moment after its lock is gone, and a test run in
# parallel would then connect to the wrong one. The server writes the number again when it is
# ready for clients; a number in use ends it at once, and another is tried.
for attempt in 1 2 3 4 5 6 7 8; do
  : >"$scratch/display"
  Xvfb ":$((RANDOM % 30000 + 100))" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$scratch/display" 2>"$scratch/xvfb.log" &
  server=$!
  if await "$server" test -s "$scratch/display"; then break; fi
  wait "$server" 2>/dev/null || true
  [ "$attempt" -lt 8 ] || fail "the X server"
done
pids+=("$server")
export DISPLAY=":$(cat "$scratch/display")"

# Ready once it has finished starting (its theme and fonts loaded, on a fresh machine too): it
# runs the --startup command then.
HOME=$scratch openbox --sm-disable --startup "touch '$scratch/wm-ready'" >"$scratch/openbox.log" 2>&1 &
pids+=($!)
await "$!" test -e "$scratch/wm-ready" || fail "the window manager"

export XDG_RUNTIME_DIR=$scratch
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
