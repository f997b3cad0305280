#!/usr/bin/env python3
"""orvalgrid-qrb --rotate driven as a user drives it, against the real rotator daemon (rotctld
with its dummy rotator) on a free loopback port, which the test starts and ends by its process
id: turns followed to the end, the long path, the nearest equivalent azimuth, a bearing out of
range, nothing listening, and Ctrl+C midway.

Usage: rotate_e2e.py ORVALGRID_QRB
"""

import os
import signal
import socket
import subprocess
import sys
import time

TOOL = sys.argv[1]
failures = []


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Daemon:
    """rotctld -m 1 on a free port, with its range configured; ready once it takes connections."""

    def __init__(self, configuration=None):
        self.port = free_port()
        command = ["rotctld", "-m", "1", "-T", "127.0.0.1", "-t", str(self.port)]
        if configuration:
            command += ["-C", configuration]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        end = time.monotonic() + 10
        while time.monotonic() < end:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=0.2).close()
                return
            except OSError:
                time.sleep(0.02)
        self.end()
        sys.exit("rotctld (libhamlib-utils) did not start")

    def address(self):
        return f"127.0.0.1:{self.port}"

    def end(self):
        self.process.terminate()
        self.process.wait()


def run(*arguments, environment=None):
    return subprocess.run([TOOL, *arguments], capture_output=True, text=True, timeout=120,
                          env={**os.environ, **(environment or {})})


def main():
    daemon = Daemon()
    try:
        # JO92LA to JO92LB lies due north: the pair's results, then the turn to 0.0*, as a log
        # shows it (a line as it starts, one as it arrives).
        done = run("--rotate", "--rotator", daemon.address(), "JO92LA", "JO92LB")
        lines = done.stdout.splitlines()
        check("a turn's exit status", done.returncode == 0, done.stderr)
        check("the pair first", lines[:1] == ["Latitude 1:  52* 1'"], done.stdout)
        check("the turn's lines", lines[-2:] == ["Rotator: 0.0* -> 0.0*", "Rotator: at 0.0*"],
              done.stdout)

        turned = run("--rotate", "--azimuth", "12.0",
                     environment={"ORVALGRID_ROTATOR": daemon.address()})
        check("--azimuth, the address from the environment", turned.returncode == 0 and
              turned.stdout.splitlines()[-1] == "Rotator: at 12.0*", turned.stdout + turned.stderr)
        # JO92LB to JO92LA lies due south; its long path due north.
        lp = run("--rotate", "--long-path", "--rotator", daemon.address(), "JO92LB", "JO92LA")
        check("the long path", lp.returncode == 0 and
              lp.stdout.splitlines()[-2] == "Rotator: 12.0* -> 0.0*", lp.stdout + lp.stderr)
        wrong = run("--rotate", "--long-path", "--azimuth", "12")
        check("--azimuth with --long-path", wrong.returncode == 2, wrong.stderr)
        # A call's country from a locator: Germany's place lies 22.7 degrees east of north of JN49.
        countries = os.path.join(os.path.dirname(os.path.abspath(__file__)), "country", "cty.csv")
        own = Daemon()
        try:
            call = run("--rotate", "--rotator", own.address(), "--country-file", countries,
                       "--my-grid", "JN49", "--call", "DL1ABC")
        finally:
            own.end()
        lines = call.stdout.splitlines()
        check("a call's country", call.returncode == 0 and "Bearing:     22.7*" in lines and
              lines[-1] == "Rotator: at 22.7*", call.stdout + call.stderr)

        # Ctrl+C midway: the rotator stopped, 130.
        turning = subprocess.Popen([TOOL, "--rotate", "--rotator", daemon.address(),
                                    "--azimuth", "300"], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        first = turning.stdout.readline()
        # 300* is 60* west of north: the dummy (-180 to 450) turns there, not round by east.
        check("the start of a long turn", first == "Rotator: 0.0* -> -60.0*\n", first)
        turning.send_signal(signal.SIGINT)
        try:
            out, err = turning.communicate(timeout=30)
        finally:
            turning.kill()
        check("Ctrl+C", turning.returncode == 130 and
              err.startswith("orvalgrid-qrb: the rotator was stopped at "), err)
    finally:
        daemon.end()

    # A rotator centred on north turns west of north to -10.0*; one of 0..180 cannot reach 270.
    centred = Daemon("min_az=-180,max_az=180")
    try:
        west = run("--rotate", "--rotator", centred.address(), "--azimuth", "350")
        check("the nearest equivalent", west.stdout.splitlines()[:1] == ["Rotator: 0.0* -> -10.0*"],
              west.stdout + west.stderr)
    finally:
        centred.end()
    half = Daemon("min_az=0,max_az=180")
    try:
        out_of_range = run("--rotate", "--rotator", half.address(), "--azimuth", "270")
        check("out of range", out_of_range.returncode == 1 and out_of_range.stderr ==
              "orvalgrid-qrb: the rotator cannot reach 270.0*: its range is 0.0* to 180.0*\n",
              out_of_range.stderr)
    finally:
        half.end()

    port = free_port()
    nobody = run("--rotate", "--rotator", f"127.0.0.1:{port}", "--azimuth", "10")
    check("nothing listening", nobody.returncode == 1 and nobody.stderr ==
          f"orvalgrid-qrb: no rotator at 127.0.0.1:{port}: no server listens there\n",
          nobody.stderr)

    for failure in failures:
        print("rotate_e2e:", failure)
    sys.exit(1 if failures else 0)


main()
