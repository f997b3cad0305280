#!/usr/bin/env python3
"""How long the window takes to start, beside a Qt hello-world's (run by tests/desktop_session.sh).

Usage: desktop_session.sh window_start.py BUILD [RUNS]

Each run starts a program and times it until its window is mapped on the screen (xdotool finds
it visible by its title), then ends it; the two programs take turns, RUNS times each (default 9),
and each one's median is printed.
"""

import pathlib
import statistics
import subprocess
import sys
import time

BUILD = pathlib.Path(sys.argv[1]).resolve()
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 9
PROGRAMS = {
    "orvalgrid": ([BUILD / "qt" / "orvalgrid"], "Orvalgrid"),
    "Qt hello world": ([BUILD / "bench" / "qt_hello"], "Hello world"),
}


def shown(title):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def start_time(command, title):
    start = time.monotonic()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not shown(title):
            if program.poll() is not None:
                sys.exit(f"{command[0]} ended before its window was shown")
        return time.monotonic() - start
    finally:
        program.kill()
        program.wait()


def main():
    times = {name: [] for name in PROGRAMS}
    for _ in range(RUNS):
        for name, (command, title) in PROGRAMS.items():
            times[name].append(start_time(command, title))
    for name, values in times.items():
        print(f"{name:<15} median {statistics.median(values) * 1000:6.1f} ms"
              f"  (min {min(values) * 1000:.1f}, max {max(values) * 1000:.1f}, {RUNS} runs)")


main()
