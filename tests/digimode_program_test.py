#!/usr/bin/env python3
"""orvalgrid-qrb --listen and orvalgrid --listen beside the real digital-mode programs, Debian's
wsjtx and jtdx, as hams run them: each program started in turn on the desktop this test is run
on (tests/desktop_session.sh: an X server, a window manager, a D-Bus session) with its settings
seeded in a temporary home (its call and grid, UDP requests accepted, its messages sent to a
multicast group on loopback). The test joins the group too.
wsjtx: its Heartbeat answered, Location and Configure (a DX call and grid) sent, its Status
checked to come back with them. jtdx: its DX station kept in its settings, a QSO logged by the
keys an operator presses (no Logged ADIF, its default), the DX station cleared, the program
closed. The listening tool prints the pair's line once, refuses no datagram, writes the QSO to its
log at once and ends with 0 on Ctrl+C or a closed terminal; the window names the DX call in its
title, and no call once it is cleared. No sound card is needed. Each program is closed as a peer
or its operator closes it (a Close request, Alt+F4), which removes its decoder's shared memory;
the programs and their decoders are ended by their process ids however the test ends.

Usage: desktop_session.sh digimode_program_test.py ORVALGRID_QRB [ORVALGRID]
"""

import os
import queue
import random
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

TOOL = sys.argv[1]
WINDOW = sys.argv[2] if len(sys.argv) > 2 else None
GROUP = "224.0.0.1"
MAGIC = 0xADBCCBDA
HEARTBEAT, STATUS, QSO_LOGGED, CLOSE, LOCATION, CONFIGURE = 0, 1, 5, 6, 11, 15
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


def seed_wsjtx(home, port):
    """The first program's settings: its multicast needs its outgoing interface named."""
    rig = f"orvalgrid-{os.getpid()}"
    # With --rig-name the program keeps its settings (and its shared memory) apart under that name.
    with open(f"{home}/.config/WSJT-X - {rig}.ini", "w") as settings:
        settings.write(
            "[Configuration]\nMyCall=DL1ABC\nMyGrid=JO62QM\n"
            f"UDPServer={GROUP}\nUDPServerPort={port}\nUDPInterface=lo\nUDPTTL=1\n"
            "AcceptUDPRequests=true\n")
    return ["wsjtx", f"--rig-name={rig}"], f"WSJT-X - {rig}"


def seed_jtdx(home, port):
    """The second program's settings: its grid as typed, its DX station kept from the last run,
    no Logged ADIF (its default)."""
    with open(f"{home}/.config/JTDX.ini", "w") as settings:
        settings.write(
            "[Configuration]\nMyCall=DL1ABC\nMyGrid=JO62qm\n"
            f"UDPServer={GROUP}\nUDPServerPort={port}\nUDPInterface=lo\nUDPTTL=1\n"
            "AcceptUDPRequests=true\nEnableUDP1adifSending=false\n"
            "[MainWindow]\nDXcall=K1JT\nDXgrid=FN20xm\n")
    return ["jtdx"], "JTDX"


def await_message(sock, kinds, accept=lambda data: True, patience=60):
    """The next datagram of one of the kinds that accept takes, or None."""
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        sock.settimeout(max(0.1, deadline - time.monotonic()))
        try:
            data, where = sock.recvfrom(65536)
        except TimeoutError:
            return None
        magic, _, kind = struct.unpack_from(">III", data)
        if magic == MAGIC and kind in kinds and accept(data):
            return data, where
    return None


def window_titled(title, patience=30):
    try:
        return subprocess.run(
            ["xdotool", "search", "--sync", "--name", f"^{title}$"], timeout=patience,
            capture_output=True, text=True).stdout.strip()
    except subprocess.TimeoutExpired:
        return ""


def desktop_windows():
    """The titles of the windows shown on the desktop: a dialog that holds a program up."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                           capture_output=True, text=True).stdout.split()
    return [subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                           text=True).stdout.strip() for window in found]


def press(keys, window_name=None):
    """Keys typed as the operator types them, into the named window (activated first)."""
    if window_name:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", window_name],
                               capture_output=True, text=True).stdout.split()
        if found:
            subprocess.run(["xdotool", "windowactivate", "--sync", found[0]], timeout=30)
    subprocess.run(["xdotool", "key", *keys], timeout=30)


def logged_records(log):
    try:
        with open(log) as text:
            return text.read().count("<EOR>")
    except OSError:
        return 0


def until(condition, patience=30):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)  # polling a file the tool appends to
    return condition()


def run(name, seed):
    home = tempfile.mkdtemp(prefix="orvalgrid-digimode-")
    port = free_udp_port()
    os.makedirs(f"{home}/.config")
    command, expected_id = seed(home, port)
    log_file = f"{home}/station.adi"

    listener = subprocess.Popen([TOOL, "--listen", f"{GROUP}:{port}", "--log", log_file],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    # The tool's lines as they come, read on a thread of their own (a select on the pipe does not
    # see the lines its reader holds already).
    tool_lines = queue.Queue()
    threading.Thread(target=lambda: [tool_lines.put(line) for line in listener.stdout],
                     daemon=True).start()
    program = None
    window = None
    closing = False
    try:
        check(f"{name}: the tool listens", "listening on" in listener.stderr.readline())
        if WINDOW:
            window = subprocess.Popen(
                [WINDOW, "--listen", f"{GROUP}:{port}"],
                env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                         XDG_CONFIG_HOME=f"{home}/.config", XDG_RUNTIME_DIR=home),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        sock.bind((GROUP, port))
        sock.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP,
                        socket.inet_aton(GROUP) + socket.inet_aton("127.0.0.1"))

        environment = dict(os.environ, HOME=home, TMPDIR=home,
                           XDG_CONFIG_HOME=f"{home}/.config",
                           XDG_DATA_HOME=f"{home}/.local/share", XDG_RUNTIME_DIR=home)
        environment.pop("QT_QPA_PLATFORM", None)
        log = open(f"{home}/program.log", "w")
        program = subprocess.Popen(command, env=environment, stdout=log, stderr=log)

        # The program's first heartbeat tells where it listens.
        heard = await_message(sock, [HEARTBEAT])
        if heard is None:
            log.flush()
            with open(f"{home}/program.log") as text:
                sys.exit(f"no heartbeat from {name} (running: {program.poll() is None}; "
                         f"windows: {desktop_windows()}):\n" + text.read())
        data, sender = heard
        program_id, _ = read_utf8(data, 12)
        check(f"{name} names itself", program_id == expected_id, program_id)
        if name == "wsjtx":
            # Answered, and told its location and the station to work.
            sock.sendto(message(HEARTBEAT, program_id,
                                struct.pack(">I", 3) + utf8("") + utf8("")), sender)
            sock.sendto(message(LOCATION, program_id, utf8("JO62QM")), sender)
            sock.sendto(message(CONFIGURE, program_id,
                                utf8("") + struct.pack(">I", NO_CHANGE) + utf8("") + b"\0" +
                                struct.pack(">II", NO_CHANGE, NO_CHANGE) + utf8("K1JT") +
                                utf8("FN20XM") + b"\0"), sender)

        # Its Status comes back with the DX call and grid (as typed, in the second program).
        status = await_message(sock, [STATUS], lambda data: status_fields(data)[0] == "K1JT" and
                               status_fields(data)[3].upper() == "FN20XM")
        fields = status_fields(status[0]) if status else None
        check(f"{name}'s Status has the DX call and grid", fields, "none came")
        check(f"{name}'s Status has its own call", fields and fields[1] == "DL1ABC", fields)
        de_grid = fields[2].upper() if fields else ""

        # The tool has printed the pair's line: the DX call, then the batch line of the pair (after
        # a line of the call placed by its country, where the call came before its grid).
        expected = "K1JT\t" + subprocess.run([TOOL], input=f"{de_grid} FN20XM\n", text=True,
                                             capture_output=True).stdout
        line = ""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and not line.startswith(f"K1JT\t{de_grid}\tFN20XM\t"):
            try:
                line = tool_lines.get(timeout=max(0, deadline - time.monotonic()))
            except queue.Empty:
                break
        check(f"{name}: the tool prints the pair worked", line == expected,
              f"{line!r} != {expected!r}")
        if window:
            check(f"{name}: the window names the DX call", window_titled("Orvalgrid - K1JT"),
                  "no window titled 'Orvalgrid - K1JT'")

        if name == "jtdx":
            # The operator logs the QSO (Alt+Q, then Enter in the dialog): no Logged ADIF comes,
            # and the QSO is in the tool's log within a second or two all the same.
            press(["alt+q"], "HF community")
            window_titled("JTDX .* - Log QSO")
            press(["Return"], "Log QSO")
            check(f"{name} sends QSO Logged", await_message(sock, [QSO_LOGGED]), "none came")
            check(f"{name}: the QSO is in the log at once",
                  until(lambda: logged_records(log_file) == 1, patience=10),
                  f"{logged_records(log_file)} records")
            # Clear DX (F4): no line; the window names no call.
            press(["F4"], "HF community")
            check(f"{name} clears the DX call",
                  await_message(sock, [STATUS], lambda data: status_fields(data)[0] == ""),
                  "no Status without it")
            if window:
                check(f"{name}: the window names no call", window_titled("Orvalgrid"),
                      "no window titled 'Orvalgrid'")
            # Closed as the operator closes it.
            press(["alt+F4"], "HF community")
            check(f"{name} says it closes", await_message(sock, [CLOSE]), "no Close came")
            # The terminal closed: the tool ends with 0.
            listener.send_signal(signal.SIGHUP)
            out, err = listener.communicate(timeout=10)
            check(f"{name}: a closed terminal ends the tool with 0", listener.returncode == 0,
                  listener.returncode)
            check(f"{name}: no more lines", out == "", repr(out))
            check(f"{name}: every datagram taken", "refused" not in err, err)
            with open(log_file) as text:
                written = text.read()
            check(f"{name}: the QSO logged once with its DISTANCE",
                  written.count("<CALL:4>K1JT") == 1 and written.count("<DISTANCE:") == 1,
                  written)
        else:
            listener.send_signal(signal.SIGINT)
            check(f"{name}: Ctrl+C ends the tool with 0", listener.wait(10) == 0)
            # Closed as a peer closes it.
            sock.sendto(message(CLOSE, program_id, b""), sender)
        closing = True
    finally:
        end(listener)
        if window is not None:
            end(window)
        if program is not None:
            decoders = children(program.pid)
            # A program that closes removes its decoder's shared memory; one ended by a signal
            # leaves it behind until the machine starts again.
            if closing:
                try:
                    program.wait(20)
                except subprocess.TimeoutExpired:
                    pass
            end(program)
            for pid in decoders:
                end_pid(pid)
        subprocess.run(["rm", "-rf", home])


def main():
    for name, seed in (("wsjtx", seed_wsjtx), ("jtdx", seed_jtdx)):
        run(name, seed)
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


main()
