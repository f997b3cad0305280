#!/usr/bin/python3
"""The window as a user meets it: the real orvalgrid on a desktop (desktop_session.sh), typed into
through the X server's keyboard (xdotool) and read back through the accessibility bus, as a screen
reader reads it.

Usage: window_user_e2e.py ORVALGRID
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

TIMEOUT = 20  # seconds for any one condition; the steps themselves take milliseconds

LABELS = ["Latitude 1", "Longitude 1", "Latitude 2", "Longitude 2", "QRB", "Bearing"]
INCOMPLETE = "Invalid input value.  Use escape key to abandon changes."


def wait_for(what, condition):
    """The condition's first true value, polled until the time-out."""
    end = time.monotonic() + TIMEOUT
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.02)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "20", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def activate(window):
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)


def active_window():
    """The X window the window manager has made active, or None."""
    found = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return found.stdout.strip() or None


def x_window(title):
    """The mapped top-level X window with that title, or None."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True)
    return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None


class Screen:
    """The program's accessible tree, read afresh on every question."""

    def __init__(self, pid):
        self.pid = pid

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.pid:
                app.set_cache_mask(Atspi.Cache.NONE)  # every question goes to the program
                return app
        return None

    def nodes(self):
        return list(Screen.walk(self.application()))

    @staticmethod
    def walk(node):
        """The node and every node under it."""
        if node is None:
            return
        yield node
        for child in Screen.children(node):
            yield from Screen.walk(child)

    def box_has_the_keyboard(self):
        """Whether an open box is active with its button focused: a key pressed now is its. Its
        node can be there before that, while the window manager is still giving it the focus."""
        for node in self.nodes():
            if node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                return node.getState().contains(pyatspi.STATE_ACTIVE) and any(
                    child.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                    child.getState().contains(pyatspi.STATE_FOCUSED) for child in Screen.walk(node))
        return False

    def field(self, name):
        for node in self.nodes():
            if node.getRole() == pyatspi.ROLE_TEXT and node.name == name:
                return node
        return None

    def text(self, name):
        return self.field(name).queryText().getText(0, -1)

    def focused(self, name):
        return self.field(name).getState().contains(pyatspi.STATE_FOCUSED)

    def labels(self):
        """The six result texts, found by the caption that describes each."""
        texts = {node.description: node.name for node in self.nodes()
                 if node.getRole() == pyatspi.ROLE_LABEL and node.description in LABELS}
        return [texts.get(caption) for caption in LABELS]

    def box_text(self):
        """The text of an open message box, or None."""
        for node in self.nodes():
            if node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                return " ".join(child.name for child in Screen.children(node)
                                if child.getRole() == pyatspi.ROLE_LABEL and child.name)
        return None

    @staticmethod
    def children(node):
        return [node.getChildAtIndex(i) for i in range(node.childCount)]


def expect(what, actual, wanted):
    if actual != wanted:
        raise AssertionError(f"{what}: {actual!r}, wanted {wanted!r}")


def main(program):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C")
    window = subprocess.Popen([program], env=env)
    other = None
    try:
        screen = Screen(window.pid)
        main_window = wait_for("the window", lambda: x_window("Orvalgrid"))
        wait_for("the focus in Locator 1 of the active window",
                 lambda: screen.application() and screen.field("Locator 1") and
                 screen.focused("Locator 1") and active_window() == main_window)
        expect("labels at start", screen.labels(), [""] * 6)

        type_text("jo92la")
        keys("Tab")
        type_text("kn23sw")
        wait_for("the six results", lambda: screen.labels() == [
            "52* 1'", "18* 57'", "43* 56'", "25* 32'", "1022.592 km", "148.9*"])
        expect("Locator 1", screen.text("Locator 1"), "JO92LA")

        # An incomplete entry cannot be left: one box, answered, and the focus stays.
        keys("BackSpace", "Tab")
        boxes = []
        while True:
            box = wait_for("a box, or the focus back in Locator 2",
                           lambda: screen.box_text() or
                           (screen.focused("Locator 2") and "focus"))
            if box == "focus":
                break
            boxes.append(box)
            wait_for("the box to take the keys", lambda: screen.box_has_the_keyboard() and
                     active_window() not in (None, main_window))
            keys("Return")
            wait_for("the box to close", lambda: screen.box_text() is None)
        expect("boxes", boxes, [INCOMPLETE])
        expect("Locator 1 focused", screen.focused("Locator 1"), False)
        expect("Locator 2", screen.text("Locator 2"), "KN23S_")
        expect("labels", screen.labels(), ["52* 1'", "18* 57'", "", "", "", ""])

        # Escape abandons the entry; then the focus may go.
        keys("Escape")
        wait_for("Locator 2 emptied", lambda: screen.text("Locator 2") == "______")
        keys("shift+Tab")
        wait_for("the focus in Locator 1", lambda: screen.focused("Locator 1"))
        type_text("jo6")
        wait_for("JO6", lambda: screen.text("Locator 1") == "JO6___")

        # To another program and back: the entry goes on where it was.
        other = subprocess.Popen(["xmessage", "-geometry", "+700+100", "another program"],
                                 stderr=subprocess.DEVNULL)
        activate(wait_for("the other window", lambda: x_window("xmessage")))
        wait_for("Locator 1 to lose the focus", lambda: not screen.focused("Locator 1"))
        activate(main_window)
        wait_for("the focus back in Locator 1", lambda: screen.focused("Locator 1"))
        type_text("2")
        wait_for("JO62", lambda: screen.text("Locator 1") == "JO62__")
        keys("Escape")  # back to the text of the entry, not of the return
        wait_for("JO92LA again", lambda: screen.text("Locator 1") == "JO92LA")

        # Closed as a user closes it.
        keys("alt+F4")
        expect("exit code", window.wait(timeout=TIMEOUT), 0)
    finally:
        for process in (window, other):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()


if __name__ == "__main__":
    main(sys.argv[1])
