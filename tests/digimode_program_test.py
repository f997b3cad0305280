#!/usr/bin/env python3
"""orvalgrid-qrb --listen beside the real digital-mode program (Debian's wsjtx), as hams run it:
the program started under its own X server (Xvfb) with its settings seeded in a temporary home
(its call and grid, UDP requests accepted, its messages sent to a multicast group on loopback);
the test joins the group, answers the program's Heartbeat, sends it Location and Configure (a DX
call and grid), checks that the program's Status comes back with them and that the listening
tool prints the pair's line and the window (orvalgrid --listen) names the DX call in its title. No
sound card is needed. The program, its decoder (jt9) and the X
server are ended by their process ids, however the test ends.

Usage: digimode_program_test.py ORVALGRID_QRB [ORVALGRID]
"""

import os
import random
import select
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

TOOL = sys.argv[1]
WINDOW = sys.argv[2] if len(sys.argv) > 2 else None
GROUP = "224.0.0.1"
MAGIC = 0xADBCCBDA
HEARTBEAT, STATUS, LOCATION, CONFIGURE = 0, 1, 11, 15
NO_CHANGE = 0xFFFFFFFF
failures = []


def check(what, condition, detail=""):
    if not condition:
        failures.append(f"{what}: {detail}")


def free_udp_port():
    """A UDP port free now, below the ephemeral ports, where the program's own socket (and any
    other program's) may land: one of those on the group's port would keep it from sending."""
    while True:
        port = random.randrange(20000, 30000)
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            try:
                s.bind(("0.0.0.0", port))
                return port
            except OSError:
                pass


# The program's message layout, written independently of the code under test.
def utf8(text):
    data = text.encode()
    return struct.pack(">I", len(data)) + data


def read_utf8(data, at):
    (size,) = struct.unpack_from(">I", data, at)
    if size == 0xFFFFFFFF:
        return "", at + 4
    return data[at + 4:at + 4 + size].decode(), at + 4 + size


def message(kind, program_id, body):
    return struct.pack(">III", MAGIC, 2, kind) + utf8(program_id) + body


def status_fields(data):
    """The DX call, DE call, DE grid and DX grid of a Status."""
    _, at = read_utf8(data, 12)  # id
    at += 8  # dial frequency
    _, at = read_utf8(data, at)  # mode
    dx_call, at = read_utf8(data, at)
    _, at = read_utf8(data, at)  # report
    _, at = read_utf8(data, at)  # Tx mode
    at += 3 + 8  # Tx enabled, transmitting, decoding; Rx and Tx offsets
    de_call, at = read_utf8(data, at)
    de_grid, at = read_utf8(data, at)
    dx_grid, at = read_utf8(data, at)
    return dx_call, de_call, de_grid, dx_grid


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    if int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                        found.append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    return found


def end(process, patience=20):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(patience)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def end_pid(pid):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass


def main():
    home = tempfile.mkdtemp(prefix="orvalgrid-digimode-")
    port = free_udp_port()
    rig = f"orvalgrid-{os.getpid()}"
    os.makedirs(f"{home}/.config")
    # With --rig-name the program keeps its settings (and its shared memory) apart under that name.
    with open(f"{home}/.config/WSJT-X - {rig}.ini", "w") as settings:
        settings.write(
            "[Configuration]\nMyCall=DL1ABC\nMyGrid=JO62QM\n"
            f"UDPServer={GROUP}\nUDPServerPort={port}\nUDPInterface=lo\nUDPTTL=1\n"
            "AcceptUDPRequests=true\n")

    read_display, write_display = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_display), "-screen", "0",
                             "1024x768x24", "-nolisten", "tcp"], pass_fds=[write_display],
                            stderr=open(f"{home}/xvfb.log", "w"))
    os.close(write_display)
    # The server writes its display number and a line end, perhaps apart: read to the line end,
    # as a closed pipe would end the server.
    display = b""
    while not display.endswith(b"\n"):
        more = os.read(read_display, 16)
        if not more:
            break
        display += more
    display = display.decode().strip()
    os.close(read_display)

    listener = subprocess.Popen([TOOL, "--listen", f"{GROUP}:{port}"], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)
    program = None
    window = None
    try:
        check("the tool listens", "listening on" in listener.stderr.readline())
        if WINDOW:
            window = subprocess.Popen(
                [WINDOW, "--listen", f"{GROUP}:{port}"],
                env=dict(os.environ, DISPLAY=f":{display}", QT_QPA_PLATFORM="xcb",
                         XDG_CONFIG_HOME=f"{home}/.config", XDG_RUNTIME_DIR=home),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        sock.bind((GROUP, port))
        sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP,
                        socket.inet_aton(GROUP) + socket.inet_aton("127.0.0.1"))

        environment = dict(os.environ, HOME=home, TMPDIR=home, DISPLAY=f":{display}",
                           XDG_CONFIG_HOME=f"{home}/.config",
                           XDG_DATA_HOME=f"{home}/.local/share", XDG_RUNTIME_DIR=home)
        environment.pop("QT_QPA_PLATFORM", None)
        log = open(f"{home}/program.log", "w")
        program = subprocess.Popen(["wsjtx", f"--rig-name={rig}"], env=environment, stdout=log,
                                   stderr=log)

        # The program's first heartbeat tells where it listens; it is answered, and told its
        # location and the station to work.
        sock.settimeout(60)
        sender = None
        program_id = None
        while sender is None:
            try:
                data, where = sock.recvfrom(65536)
            except TimeoutError:
                log.flush()
                with open(f"{home}/program.log") as text, open(f"{home}/xvfb.log") as x:
                    sys.exit(f"no heartbeat from the program (running: {program.poll() is None}, "
                             f"X server :{display} running: {xvfb.poll() is None}):\n"
                             + text.read() + x.read())
            magic, _, kind = struct.unpack_from(">III", data)
            if magic == MAGIC and kind == HEARTBEAT:
                sender = where
                program_id, _ = read_utf8(data, 12)
        check("the program names itself", program_id == f"WSJT-X - {rig}", program_id)
        sock.sendto(message(HEARTBEAT, program_id, struct.pack(">I", 3) + utf8("") + utf8("")),
                    sender)
        sock.sendto(message(LOCATION, program_id, utf8("JO62QM")), sender)
        sock.sendto(message(CONFIGURE, program_id,
                            utf8("") + struct.pack(">I", NO_CHANGE) + utf8("") + b"\0" +
                            struct.pack(">II", NO_CHANGE, NO_CHANGE) + utf8("K1JT") +
                            utf8("FN20XM") + b"\0"), sender)

        # Its Status comes back with the DX call and grid.
        deadline = time.monotonic() + 60
        fields = None
        while time.monotonic() < deadline:
            sock.settimeout(max(0.1, deadline - time.monotonic()))
            data, _ = sock.recvfrom(65536)
            if struct.unpack_from(">I", data, 8)[0] == STATUS:
                fields = status_fields(data)
                if fields[0] == "K1JT" and fields[3] == "FN20XM":
                    break
        check("the program's Status has the DX call and grid", fields and fields[3] == "FN20XM",
              fields)
        de_grid = fields[2] if fields else ""
        check("the program's Status has its own call", fields and fields[1] == "DL1ABC", fields)

        # The tool has printed the pair's line: the DX call, then the batch line of the pair.
        expected = "K1JT\t" + subprocess.run([TOOL], input=f"{de_grid} FN20XM\n", text=True,
                                             capture_output=True).stdout
        line = ""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and not line.startswith("K1JT\t"):
            ready, _, _ = select.select([listener.stdout], [], [], deadline - time.monotonic())
            if not ready:
                break
            line = listener.stdout.readline()
        check("the tool prints the pair worked", line == expected, f"{line!r} != {expected!r}")
        listener.send_signal(signal.SIGINT)
        check("Ctrl+C ends the tool with 0", listener.wait(10) == 0)

        if window:
            # The window names the DX call once it has followed the program.
            try:
                found = subprocess.run(
                    ["xdotool", "search", "--sync", "--name", "^Orvalgrid - K1JT$"],
                    env=dict(os.environ, DISPLAY=f":{display}"), timeout=30,
                    capture_output=True, text=True).stdout.strip()
            except subprocess.TimeoutExpired:
                found = ""
            check("the window names the DX call", found, "no window titled 'Orvalgrid - K1JT'")
    finally:
        end(listener)
        if window is not None:
            end(window)
        if program is not None:
            decoders = children(program.pid)
            end(program)
            for pid in decoders:
                end_pid(pid)
        end(xvfb)
        subprocess.run(["rm", "-rf", home])

    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


main()
