#!/usr/bin/env python3
"""How fast the command-line tool streams, and in how much memory, in every streaming mode.

Usage: tool_bench.py BUILD [LINES] [RECORDS] [RUNS]

BUILD is a release build folder (build/release). Each mode runs file to file on inputs made
once in BUILD/bench-inputs: LINES random pairs (default 10,000,000; random-pairs), on every core
the benchmark may use and on two of them, their first locators (--position), those locators'
centres (--locator), LINES calls of the country file's prefixes (--call, without and with the
QRB to each; the file Debian ships), and a log of RECORDS QSO records (default 1,000,000;
make_log.py) for --adif, --map --adif and --grids; a hundredth of the pairs for --sun and a
thousandth for --moon. For each mode: the median wall and
CPU seconds of RUNS runs (default 5), the lines or records a second, and the peak resident
memory, read from the tool's own high-water mark (VmHWM) while it runs: the rusage of a child
counts the peak of the process that started it, whose memory vfork lends it until exec.
"""

import os
import pathlib
import statistics
import subprocess
import sys
import time

BUILD = pathlib.Path(sys.argv[1]).resolve()
LINES = int(sys.argv[2]) if len(sys.argv) > 2 else 10_000_000
RECORDS = int(sys.argv[3]) if len(sys.argv) > 3 else 1_000_000
RUNS = int(sys.argv[4]) if len(sys.argv) > 4 else 5
TOOL = BUILD / "cli" / "orvalgrid-qrb"
INPUTS = BUILD / "bench-inputs"
HERE = pathlib.Path(__file__).resolve().parent
COUNTRIES = "/usr/share/hamradio-files/cty.csv"


def make(name, command, source=None):
    """The input file NAME, written by the shell command once for these counts."""
    path = INPUTS / f"{name}-{LINES}-{RECORDS}"
    if not path.exists():
        with open(path.with_suffix(".part"), "wb") as out:
            subprocess.run(command, shell=True, check=True, stdout=out,
                           stdin=open(source, "rb") if source else None)
        path.with_suffix(".part").rename(path)
    return path


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(args, source, processors=None):
    """Wall seconds, CPU seconds and peak KiB of one run, on the given processors or on all."""
    restrict = (lambda: os.sched_setaffinity(0, processors)) if processors else None
    with open(source, "rb") as stdin, open(os.devnull, "wb") as sink:
        start = time.monotonic()
        process = subprocess.Popen([str(TOOL), *args], stdin=stdin, stdout=sink,
                                   stderr=subprocess.DEVNULL, preexec_fn=restrict)
        peak = 0
        while True:
            peak = max(peak, peak_kib(process.pid))
            ended, status, usage = os.wait4(process.pid, os.WNOHANG)
            if ended:
                break
            time.sleep(0.01)  # sampling the high-water mark, which only rises
        wall = time.monotonic() - start
        process.returncode = os.waitstatus_to_exitcode(status)  # reaped here
    if process.returncode != 0:
        sys.exit(f"orvalgrid-qrb {' '.join(args)} < {source}: exit status {process.returncode}")
    return wall, usage.ru_utime + usage.ru_stime, peak


def main():
    INPUTS.mkdir(exist_ok=True)
    pairs = make("pairs", f"'{BUILD}/tests/random-pairs' {LINES} 5")
    locators = make("locators", "cut -d' ' -f1", pairs)
    points = make("points", f"'{TOOL}' --position | cut -f2,3", locators)
    log = make("log", f"python3 '{HERE}/make_log.py' {RECORDS} 7")
    calls = make("calls", f"python3 '{HERE}/make_calls.py' '{COUNTRIES}' {LINES} 7")
    # The almanac's lines take milliseconds each: a hundredth of the pairs for the sun, a
    # thousandth for the moon.
    sun_pairs = make("sun-pairs", f"head -n {LINES // 100}", pairs)
    moon_pairs = make("moon-pairs", f"head -n {LINES // 1000}", pairs)
    every = sorted(os.sched_getaffinity(0))
    # The batch on every core, and on two as on the smallest machine.
    modes = [
        (f"pairs, {len(every)} cores", [], pairs, LINES),
        ("pairs, 2 cores", [], pairs, LINES, every[:2]),
        ("--long-path", ["--long-path"], pairs, LINES),
        ("--position", ["--position"], locators, LINES),
        ("--locator", ["--locator"], points, LINES),
        ("--call", ["--call", "--country-file", COUNTRIES], calls, LINES),
        ("--call --my-grid", ["--call", "--country-file", COUNTRIES, "--my-grid", "JO62QM"],
         calls, LINES),
        ("--adif", ["--adif"], log, RECORDS),
        ("--map --adif", ["--map", "--adif"], log, RECORDS),
        ("--grids", ["--grids"], log, RECORDS),
        ("--grids --length 6", ["--grids", "--length", "6"], log, RECORDS),
        ("--sun", ["--sun", "--date", "2027-06-21"], sun_pairs, LINES // 100),
        ("--moon", ["--moon", "--time", "2027-01-04T12:00Z"], moon_pairs, LINES // 1000),
    ]
    print(f"{len(every)} cores; medians of {RUNS} runs, file to file")
    print(f"{'mode':17} {'input':>22} {'wall s':>7} {'CPU s':>7} {'per second':>12} {'peak MiB':>9}")
    for name, args, source, count, *processors in modes:
        runs = [run(args, source, *processors) for _ in range(RUNS)]
        wall = statistics.median(r[0] for r in runs)
        cpu = statistics.median(r[1] for r in runs)
        peak = max(r[2] for r in runs) / 1024
        unit = "records" if source == log else "lines"
        print(f"{name:17} {f'{count:,} {unit}':>22} {wall:7.2f} {cpu:7.2f} "
              f"{count / wall:12,.0f} {peak:9.1f}")


main()
