#!/usr/bin/env python3
"""How long the window takes to start, beside a Qt hello-world's (run by tests/desktop_session.sh).

Usage: desktop_session.sh window_start.py BUILD [RUNS]

Each run starts a program and times it until the window manager takes its window to map it
(the root window's _NET_CLIENT_LIST changes: xprop -spy reports it the moment it does, without
polling), then ends it; the two programs take turns, RUNS times each (default 9), and each one's
median is printed.
"""

import pathlib
import re
import statistics
import subprocess
import sys
import time

BUILD = pathlib.Path(sys.argv[1]).resolve()
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 9
PROGRAMS = {
    "orvalgrid": BUILD / "qt" / "orvalgrid",
    "Qt hello world": BUILD / "bench" / "qt_hello",
}


def windows(line):
    """The windows a _NET_CLIENT_LIST line of xprop's names."""
    return set(re.findall(r"0x[0-9a-f]+", line))


def start_time(program):
    clients = subprocess.Popen(["xprop", "-root", "-spy", "_NET_CLIENT_LIST"],
                               stdout=subprocess.PIPE, text=True)
    try:
        before = windows(clients.stdout.readline())
        start = time.monotonic()
        process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while not windows(clients.stdout.readline()) - before:
            pass
        elapsed = time.monotonic() - start
        process.kill()
        process.wait()
        # Gone from the list before the next run starts.
        while windows(clients.stdout.readline()) - before:
            pass
        return elapsed
    finally:
        clients.kill()
        clients.wait()


def main():
    times = {name: [] for name in PROGRAMS}
    for _ in range(RUNS):
        for name, program in PROGRAMS.items():
            times[name].append(start_time(program))
    for name, values in times.items():
        print(f"{name:<15} median {statistics.median(values) * 1000:6.1f} ms"
              f"  (min {min(values) * 1000:.1f}, max {max(values) * 1000:.1f}, {RUNS} runs)")


main()
