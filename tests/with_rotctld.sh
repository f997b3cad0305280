#!/usr/bin/env bash
# Runs a command beside the real rotator daemon (rotctld with its dummy rotator, from
# libhamlib-utils) on a free loopback port, given to the command as ORVALGRID_TEST_ROTATOR
# (127.0.0.1:PORT): for the Windows tests, which Wine runs and which cannot start the Linux daemon
# themselves. The daemon is ended by its process id when the command ends, however it ends.
set -euo pipefail

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
rotctld -m 1 -T 127.0.0.1 -t "$port" 2>/dev/null &
daemon=$!
trap 'kill "$daemon" 2>/dev/null || true; wait "$daemon" 2>/dev/null || true' EXIT
# Ready once it takes connections.
until (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
  kill -0 "$daemon" 2>/dev/null || { echo "with_rotctld: rotctld did not start" >&2; exit 1; }
  sleep 0.05
done
status=0
ORVALGRID_TEST_ROTATOR="127.0.0.1:$port" "$@" || status=$?
exit "$status"
