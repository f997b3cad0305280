#!/usr/bin/env python3
"""The web page in headless Chromium, driven as a user drives it.

Usage: web_page_test.py SITE TOOL WORK

SITE is the built site (build/wasm/web), TOOL the native orvalgrid-qrb whose texts the page must
give byte for byte, WORK a folder for the test's files (downloads, screenshots, two builds of the
site), where the build has put axe-core's package. The page is served on 127.0.0.1 for the
service worker, and opened from file:// as well.
"""

import base64
import hashlib
import http.server
import io
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tarfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SITE, TOOL, WORK = (pathlib.Path(a).resolve() for a in sys.argv[1:4])
del sys.argv[1:4]
SOURCE = pathlib.Path(__file__).resolve().parent.parent
(WORK / "downloads").mkdir(parents=True, exist_ok=True)

# axe-core, the accessibility rules, as npm fetched it from its registry; run only if it is the
# package the registry published (its SHA-512).
AXE_PACKAGE = WORK / "axe-core-4.10.2.tgz"
AXE_INTEGRITY = ("sha512-RE3mdQ7P3FRSe7eqCWoeQ/Z9QXrtniSjp1wUjt5nRC3WIpz5rSCve6o3fsZ2aCpJtrZjS"
                 "ZgjwXAoTO5k4tEI0w==")

PAIRS = [  # both hemispheres, the poles' rows, the date line, one locator twice
    ("JO92LA", "KN23SW"),
    ("AA00AA", "RR99XX"),
    ("FN31PR", "PM95VQ"),
    ("RE78IR", "AR09AX"),
    ("IO91WM", "IO91WM"),
    ("GG66RM", "QF22LB"),
]
CAPTIONS = ["Latitude 1", "Longitude 1", "Latitude 2", "Longitude 2", "QRB", "Bearing"]
MESSAGE = "Invalid input value.  Use escape key to abandon changes."

# The boxes of an SVG map's bold texts (the stations' labels), as the browser draws them.
LABEL_BOXES = """
    const boxes = (svg) => ({
      width: svg.viewBox.baseVal.width, height: svg.viewBox.baseVal.height,
      labels: [...svg.querySelectorAll('text[font-weight=bold]')].map((t) => {
        const b = t.getBBox();
        return {text: t.textContent, left: b.x, top: b.y, right: b.x + b.width,
                bottom: b.y + b.height};
      })});
"""
# Pairs whose labels would meet or leave the map: close, far, at the rim.
LABEL_PAIRS = [("JO62QM", "JO62RM"), ("JO92LA", "JO91LA"), ("JO92LA", "KN23SW"),
               ("JO92LA", "QF56OD"), ("IO91WM", "IO91WM")]


def axe_source():
    package = AXE_PACKAGE.read_bytes()
    digest = "sha512-" + base64.b64encode(hashlib.sha512(package).digest()).decode()
    if digest != AXE_INTEGRITY:
        raise RuntimeError(f"{AXE_PACKAGE}: SHA-512 {digest} is not the published one")
    with tarfile.open(fileobj=io.BytesIO(package)) as archive:
        return archive.extractfile("package/axe.min.js").read().decode()


def tool(*args, stdin=None):
    return subprocess.run([str(TOOL), *args], input=stdin, capture_output=True, check=False,
                          env={**os.environ, "LC_ALL": "C"}).stdout


def tool_texts(locator1, locator2):
    """The six texts the native tool writes for a pair (a batch line's fields)."""
    line = tool(stdin=f"{locator1} {locator2}\n".encode()).decode("latin-1")
    return line.rstrip("\n").split("\t")[2:8]


def tool_rows(locator1, locator2, unit):
    """The tool's captioned lines for a pair with its long path: [caption, text] each."""
    out = tool("--long-path", "--units", unit, locator1, locator2).decode("latin-1")
    return [[part.strip() for part in line.split(":", 1)] for line in out.splitlines()]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        # A network that answers nothing while the server is held, as a very slow one.
        self.server.owner.hold.wait()
        super().do_GET()


class Server:
    """A site (the built one unless told) on 127.0.0.1, a port of the system's choosing; its
    folder can be changed, as a new build is put in place; stopped to go offline."""

    def __init__(self, site=SITE):
        self.site = site
        self.hold = threading.Event()
        self.hold.set()
        handler = lambda *args: QuietHandler(*args, directory=str(self.site))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.owner = self
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def browser(language="en-US", width=1280, height=1000):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", f"--lang={language}",
                     f"--window-size={width},{height}", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {
        "intl.accept_languages": language,
        "download.default_directory": str(WORK / "downloads"),
        "download.prompt_for_download": False,
    })
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(30)
    return driver


class Page:
    """The page in a browser, and what a user sees of it."""

    def __init__(self, driver, url):
        self.driver = driver
        self.open(url)

    def open(self, url):
        self.driver.get(url)
        self.wait(lambda d: d.execute_script("return document.documentElement.dataset.ready"))

    def wait(self, condition, timeout=20):
        return WebDriverWait(self.driver, timeout).until(condition)

    def element(self, css):
        return self.driver.find_element(By.CSS_SELECTOR, css)

    def field(self, number):
        return self.element(f"#locator{number}")

    def value(self, number):
        return self.field(number).get_attribute("value")

    def results(self):
        return [self.element(f"#result{n}").text for n in range(1, 7)]

    def state(self, script):
        return self.driver.execute_script(script)

    def focused(self):
        return self.state("return document.activeElement.id")

    def selection(self, number):
        return self.state(f"const f = document.getElementById('locator{number}');"
                          "return [f.selectionStart, f.selectionEnd];")

    def dialog_open(self):
        return self.state("return document.getElementById('message').open")

    def answered(self):
        """The message box closed and its close handled (the box's close event comes after it
        closes): the focus is out of it."""
        self.wait(lambda d: not self.dialog_open() and self.state(
            "return !document.getElementById('message').contains(document.activeElement)"))

    def answer_dialog(self):
        self.wait(lambda d: self.dialog_open())
        self.element("#message-ok").click()
        self.answered()

    def enter_pair(self, locator1, locator2):
        """Both locators typed over what the fields held, as a user does: click, select all."""
        for number, locator in ((1, locator1), (2, locator2)):
            self.field(number).click()
            self.field(number).send_keys(Keys.CONTROL, "a")
            self.field(number).send_keys(locator.lower())
        self.wait(lambda d: self.value(2) == locator2)

    def choose(self, section, path):
        """A file chosen in a section, and read: its summary shown, its progress gone."""
        self.element(f"#{section}-file").send_keys(str(path))
        self.wait(lambda d: self.element(f"#{section}-summary").text.startswith(path.name + ":")
                  and not self.element(f"#{section}-reading").is_displayed(), timeout=120)
        return self.element(f"#{section}-summary").text

    def tap(self, element):
        """A finger's tap on the element's middle."""
        box = element.rect
        point = {"x": box["x"] + box["width"] / 2, "y": box["y"] + box["height"] / 2}
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
            "enabled": True, "maxTouchPoints": 1})
        try:
            for kind, points in (("touchStart", [point]), ("touchEnd", [])):
                self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                    "type": kind, "touchPoints": points})
        finally:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def label_boxes(self):
        """The rendered boxes of the map's two bold labels, and the picture's size."""
        return self.state(LABEL_BOXES + "return boxes(document.querySelector('#map svg'));")

    def reset(self):
        self.state("localStorage.clear()")
        self.open(self.driver.current_url)


class WebPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.driver = browser()
        cls.page = Page(cls.driver, cls.server.url + "index.html")

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def setUp(self):
        self.page.reset()

    def tearDown(self):
        # No script error, refused load or policy violation along the way.
        errors = [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def test_results_are_the_tools_texts(self):
        page = self.page
        for locator1, locator2 in PAIRS:
            with self.subTest(pair=(locator1, locator2)):
                page.enter_pair(locator1, locator2)
                self.assertEqual(page.value(1), locator1)
                expected = tool_texts(locator1, locator2)
                page.wait(lambda d: page.results() == expected)
        # Each result is named by its caption for a screen reader, and announced politely.
        for n, caption in enumerate(CAPTIONS, 1):
            output = page.element(f"#result{n}")
            self.assertEqual(output.accessible_name, caption)
            self.assertEqual(output.get_attribute("role") or output.tag_name, "output")
        self.assertEqual(page.field(1).accessible_name, "Locator 1")
        self.assertEqual(page.field(2).accessible_name, "Locator 2")

    def test_mask_upper_case_and_refusals(self):
        # The page opens with Locator 1 entered, all selected; the mask takes any letter where
        # a letter goes and any digit where a digit goes, and refuses the rest with a beep.
        page = self.page
        field = page.field(1)
        self.assertEqual((page.focused(), page.selection(1)), ("locator1", [0, 6]))
        field.send_keys("1")
        self.assertEqual(page.value(1), "______")
        self.assertEqual(field.get_attribute("data-beeps"), "1")
        field.send_keys("jz")
        self.assertEqual(page.value(1), "JZ____")
        field.send_keys("x")
        self.assertEqual(page.value(1), "JZ____")
        self.assertEqual(field.get_attribute("data-beeps"), "2")
        self.assertEqual(page.selection(1), [2, 3], "the cursor stays on the refused position")
        field.send_keys("9", Keys.LEFT, Keys.LEFT, "o")
        self.assertEqual(page.value(1), "JO9___")
        field.send_keys(Keys.HOME, Keys.DELETE)
        self.assertEqual(page.value(1), "_O9___")
        self.assertEqual(page.results(), [""] * 6, "no result for an incomplete locator")
        # A click puts the cursor on the character under the pointer.
        page.field(1).click()
        start, end = page.selection(1)
        self.assertEqual(end - start, 1)

    def test_mobile_keyboard_input_events(self):
        # A phone's keyboard sends no key codes, only input events.
        page = self.page
        page.state("""
            const f = document.getElementById('locator1');
            const send = (inputType, data) => f.dispatchEvent(new InputEvent('beforeinput',
              {inputType, data, cancelable: true, bubbles: true}));
            for (const c of 'jo92lb') send('insertText', c);
            send('deleteContentBackward', null);
            send('insertText', 'a');""")
        self.assertEqual(page.value(1), "JO92LA")
        self.assertEqual(page.field(1).get_attribute("data-beeps"), None)

    def test_paste_goes_through_the_mask(self):
        page = self.page
        page.enter_pair("JO92LA", "AA00AA")
        page.field(1).send_keys(Keys.CONTROL, "a")
        page.field(1).send_keys(Keys.CONTROL, "c")
        page.field(2).click()
        page.field(2).send_keys(Keys.CONTROL, "a")
        page.field(2).send_keys(Keys.CONTROL, "v")
        page.wait(lambda d: page.value(2) == "JO92LA")
        page.field(2).send_keys(Keys.CONTROL, "a")
        # Text pasted through the mask: lower case taken up, what does not fit refused.
        page.state("""
            const data = new DataTransfer();
            data.setData('text/plain', 'kn2?sw');
            const f = document.getElementById('locator2');
            f.dispatchEvent(new ClipboardEvent('paste',
              {clipboardData: data, cancelable: true, bubbles: true}));""")
        self.assertEqual(page.value(2)[:3], "KN2")
        self.assertNotEqual(page.value(2), "KN2?SW")

    def test_completeness_check_one_dialog_and_focus(self):
        page = self.page
        field = page.field(1)
        field.send_keys("jo")
        for leave in ("tab", "click", "enter"):
            with self.subTest(leave=leave):
                if leave == "tab":
                    field.send_keys(Keys.TAB)
                elif leave == "click":
                    page.field(2).click()
                else:
                    field.send_keys(Keys.ENTER)
                page.wait(lambda d: page.dialog_open())
                self.assertEqual(page.element("#message-text").text, MESSAGE)
                self.assertEqual(page.focused(), "message-ok")
                self.assertEqual(page.element("#message").accessible_name, "Orvalgrid")
                self.assertEqual(len(page.driver.find_elements(By.CSS_SELECTOR, "dialog[open]")),
                                 1)
                page.answer_dialog()
                self.assertEqual(page.focused(), "locator1")
                self.assertEqual(page.selection(1), [2, 3], "the first unfilled position")
                self.assertEqual(page.value(2), "______", "locator 2 never entered")
        # Escape abandons the changes; then the focus may leave.
        field.send_keys(Keys.ESCAPE)
        self.assertEqual(page.value(1), "______")
        field.send_keys(Keys.TAB)
        page.wait(lambda d: page.focused() == "locator2")
        self.assertFalse(page.dialog_open())
        # Tab after the last field goes on to the page's other controls.
        page.field(2).send_keys(Keys.TAB)
        page.wait(lambda d: page.focused() == "from")

    def test_every_way_out_of_a_field_is_checked(self):
        # Left half filled by a click or a tap on another of the page's controls, or on the page
        # itself: the same message, the focus back in the field at its first unfilled position.
        page = self.page
        ways = {
            "click on From": lambda: page.element("#from").click(),
            "click on the heading": lambda: page.element("h1").click(),
            "click on My locator": lambda: page.element("#my-grid").click(),
            "tap on From": lambda: page.tap(page.element("#from")),
        }
        page.enter_pair("JO92LA", "______")
        for way, leave in ways.items():
            with self.subTest(way=way):
                page.field(2).click()
                page.field(2).send_keys(Keys.CONTROL, "a")
                page.field(2).send_keys("kn2")
                leave()
                page.wait(lambda d: page.dialog_open())
                self.assertEqual(page.element("#message-text").text, MESSAGE)
                page.answer_dialog()
                self.assertEqual(page.focused(), "locator2")
                self.assertEqual(page.selection(2), [3, 4], "the first unfilled position")
        # The message's way out by touch: what Escape does, the focus in the field.
        page.tap(page.element("#from"))
        page.wait(lambda d: page.dialog_open())
        abandon = page.element("#message-abandon")
        self.assertTrue(abandon.is_displayed())
        page.tap(abandon)
        page.answered()
        page.wait(lambda d: page.value(2) == "______")
        self.assertEqual(page.focused(), "locator2")
        # A whole locator leaves freely.
        page.field(2).send_keys(Keys.CONTROL, "a")
        page.field(2).send_keys("kn23sw")
        self.assertEqual(page.value(2), "KN23SW")
        page.element("#from").click()
        self.assertEqual(page.focused(), "from")
        self.assertFalse(page.dialog_open())

    def test_invalid_locators_are_named_beside_the_fields(self):
        page = self.page
        page.enter_pair("ZS19YL", "KN23SW")
        page.wait(lambda d: page.results()[2])
        self.assertEqual(page.results()[:2] + page.results()[4:], [""] * 4)
        page.wait(lambda d: "'ZS19YL' is not a locator" in page.element("#window-problems").text)
        page.enter_pair("JO92LA", "KN23SW")
        page.wait(lambda d: page.element("#window-problems").text == "")
        # The pair's fields take a locator with blanks around it.
        page.element("#from").clear()
        page.element("#from").send_keys(" jo92la ")
        page.element("#to").clear()
        page.element("#to").send_keys("kn23sw ")
        page.wait(lambda d: page.state("return document.querySelectorAll('#pair tr').length"))
        self.assertEqual(page.element("#pair-problems").text, "")

    def test_units_long_locators_and_what_is_remembered(self):
        page = self.page
        page.enter_pair("JO92LA", "KN23SW")
        page.element("input[name=unit][value=mi]").click()
        rows = lambda: page.state(
            "return [...document.querySelectorAll('#pair tr')].map("
            "r => [r.cells[0] ? r.querySelector('th').textContent : '', r.cells[1].textContent])")
        page.wait(lambda d: rows() == tool_rows("JO92LA", "KN23SW", "mi"))
        for locator1, locator2 in (("jo92la45", "kn23"), ("JO92LA45CD12", "RR")):
            page.element("#from").clear()
            page.element("#from").send_keys(locator1)
            page.element("#to").clear()
            page.element("#to").send_keys(locator2)
            page.wait(lambda d: rows() == tool_rows(locator1, locator2, "mi"))
        page.element("#to").clear()
        page.element("#to").send_keys("kn2")
        page.wait(lambda d: "'KN2' is not a locator" in page.element("#pair-problems").text)
        # A reload keeps the unit, the two fields and the pair.
        page.open(page.driver.current_url)
        self.assertTrue(page.element("input[name=unit][value=mi]").is_selected())
        self.assertEqual((page.value(1), page.value(2)), ("JO92LA", "KN23SW"))
        self.assertEqual(page.element("#to").get_attribute("value"), "kn2")
        self.assertEqual(page.results(), tool_texts("JO92LA", "KN23SW"))

    def test_a_callsign_is_answered_as_the_tool_answers_it(self):
        page = self.page
        page.enter_pair("JO62QM", "KN23SW")
        rows = lambda: page.state(
            "return [...document.querySelectorAll('#call-rows tr')].map("
            "r => r.querySelector('th').textContent + ': ' + r.cells[1].textContent)")
        expected = lambda call: [
            line.split(":", 1)[0] + ": " + line.split(":", 1)[1].strip()
            for line in tool("--call", "--my-grid", "JO62QM", "--long-path", call).decode().splitlines()]
        title = lambda: page.state(
            "const t = document.querySelector('#map svg title'); return t && t.textContent")
        # On every keystroke, from the file shipped with the page, the texts the tool gives.
        page.element("#call").send_keys("yo3ab")
        page.wait(lambda d: rows() == expected("YO3AB"))
        self.assertIn("Country: Romania", rows())
        page.wait(lambda d: title() == "Great-circle map from JO62QM to YO3AB (Romania)")
        self.assertRegex(page.element("#map-caption").text,
                         r"^JO62QM to YO3AB \(Romania\): QRB [0-9.]+ km, bearing [0-9.]+\* to "
                         r"the country's place\n")
        # From follows the window's first field; a call without a country is named.
        page.field(1).click()
        page.field(1).send_keys(Keys.HOME, "K")
        page.wait(lambda d: "Path: from the true centre of KO62QM to the country's place, not the "
                  "station's" in rows())
        page.element("#call").clear()
        page.element("#call").send_keys("K1ABC/MM")
        page.wait(lambda d: page.element("#call-problems").text
                  == "no country for 'K1ABC/MM': maritime mobile")
        self.assertEqual(rows(), [])
        # Cleared, the map is the pair's again.
        page.element("#call").send_keys(Keys.CONTROL, "a", Keys.DELETE)
        page.wait(lambda d: title() == "Great-circle map from KO62QM to KN23SW")

    def test_map_is_drawn_and_redrawn(self):
        page = self.page
        title = lambda: page.state(
            "const t = document.querySelector('#map svg title'); return t && t.textContent")
        page.enter_pair("JO92LA", "KN23SW")
        page.wait(lambda d: title() == "Great-circle map from JO92LA to KN23SW")
        page.field(2).send_keys(Keys.HOME, "f")
        page.wait(lambda d: title() == "Great-circle map from JO92LA to FN23SW")
        self.assertTrue(page.element("#map svg").accessible_name.startswith(
            "Great-circle map from JO92LA to FN23SW Azimuthal equidistant map"))
        # What the page cannot do, and what does it: the antenna, and the digital-mode program.
        hints = page.state("return document.querySelector('#map-section').textContent")
        self.assertIn("orvalgrid-qrb --rotate", hints)
        self.assertIn("cannot follow the station you work: orvalgrid --listen", " ".join(hints.split()))

    def test_map_follows_the_colour_scheme(self):
        page = self.page
        page.enter_pair("JO92LA", "KN23SW")
        fill = lambda ink: page.state(
            f"return getComputedStyle(document.querySelector('#map .ink-{ink}')).fill")
        luminance = lambda colour: sum(int(c) for c in re.findall(r"\d+", colour)[:3]) / 765
        for scheme, dark in (("light", False), ("dark", True)):
            with self.subTest(scheme=scheme):
                page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                for ink in ("paper", "sea"):
                    self.assertEqual(luminance(fill(ink)) < 0.3, dark, (ink, fill(ink)))
                self.assertEqual(luminance(page.state(
                    "return getComputedStyle(document.querySelector('#map text')).fill")) > 0.7,
                    dark)
        page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_log_annotated_in_the_page_and_downloaded(self):
        page = self.page
        log = SOURCE / "docs" / "heard.adi"
        expected = subprocess.run([str(TOOL), "--adif", str(log)], capture_output=True,
                                  check=False)
        summary = expected.stderr.decode().splitlines()[-1].removeprefix("orvalgrid-qrb: ")
        self.assertEqual(page.choose("log", log), "heard.adi: " + summary)
        target = WORK / "downloads" / "heard-annotated.adi"
        target.unlink(missing_ok=True)
        page.element("#log-download").click()
        page.wait(lambda d: target.exists() and target.read_bytes() == expected.stdout)

    def test_grid_squares_of_a_log_as_the_tool_counts_them(self):
        page = self.page
        log = WORK / "grids.adi"
        log.write_text(
            "<EOH><CALL:6>DL1ABC<GRIDSQUARE:6>JO62QM<BAND:2>2m<QSL_RCVD:1>Y<MY_GRIDSQUARE:6>JO92LA<EOR>\n"
            "<CALL:5>G4XYZ<GRIDSQUARE:4>IO91<FREQ:6>50.313<EOR>\n"
            "<CALL:5>W1SAT<VUCC_GRIDS:9>FN31,FN32<PROP_MODE:3>SAT<EOR>\n"
            "<CALL:5>DL2XX<GRIDSQUARE:7>JN081md<BAND:2>2m<EOR>\n")
        expected = subprocess.run([str(TOOL), "--grids", str(log)], capture_output=True,
                                  check=False)
        page.choose("log", log)
        rows = page.state(
            "return [...document.querySelectorAll('#grids-bands tbody tr')].map("
            "r => [...r.cells].map(c => c.textContent).join('\\t'))")
        self.assertEqual(rows, expected.stdout.decode().splitlines())
        said = expected.stderr.decode().splitlines()
        self.assertEqual(page.element("#grids-messages").text, said[0])
        self.assertEqual(page.element("#grids-summary").text,
                         said[1].removeprefix("orvalgrid-qrb: "))
        self.assertEqual(page.state(
            "return document.querySelector('#grids-map svg title').textContent"),
            "Grid squares of JO92LA")
        self.assertEqual(page.element("#grids-map-caption").text,
                         "JO92LA: 4 squares worked on all bands, 1 confirmed")

    def test_log_read_again_for_my_locator_and_the_same_file(self):
        page = self.page
        log = WORK / "own.adi"
        record = "<CALL:5>SP2XX<GRIDSQUARE:6>KN23SW<EOR>\n"
        log.write_text(record)
        summary = lambda: page.element("#log-summary").text
        self.assertIn("1 without positions", page.choose("log", log))
        # "My locator" typed after the file: read again with it.
        page.element("#my-grid").send_keys(" jo92la ", Keys.TAB)
        page.wait(lambda d: "1 DISTANCE written" in summary())
        # The same file chosen again, changed on disk since: read again.
        log.write_text(record * 3)
        page.state("document.getElementById('log-file').click()")  # as a user opens the chooser
        self.assertIn("3 DISTANCE written", page.choose("log", log))
        # A contest log chosen here is named as one, with nothing to download.
        self.assertEqual(page.choose("log", SOURCE / "tests" / "edi" / "rounded.edi"),
                         "rounded.edi: not read")
        self.assertIn("a contest log (EDI)", page.element("#log-messages").text)
        self.assertFalse(page.element("#log-download").is_displayed())

    def test_a_large_log_is_read_while_the_page_answers(self):
        # A log of 300,000 records, every other one unreadable: read by the worker while a timer
        # of the page's ticks and the pair's field takes keys, with its progress shown; the first
        # messages shown with a count of the rest, every one in a download.
        page = self.page
        log = WORK / "large.adi"
        good = "<CALL:5>SP2XX<GRIDSQUARE:6>KN23SW<MY_GRIDSQUARE:6>JO92LA<EOR>\n"
        bad = "<CALL:5>SP2XX<GRIDSQUARE:6>KN2xSW<MY_GRIDSQUARE:6>JO92LA<EOR>\n"
        log.write_text((good + bad) * 150000)
        page.state("""
            window.seen = {ticks: 0, progress: [], keys: 0};
            const from = document.getElementById('from');
            from.addEventListener('input', () => {
              if (!document.getElementById('log-reading').hidden) seen.keys++;
            });
            setInterval(() => {
              if (document.getElementById('log-reading').hidden) return;
              seen.ticks++;
              seen.progress.push(document.getElementById('log-progress').position);
            }, 20);""")
        page.element("#log-file").send_keys(str(log))
        page.wait(lambda d: page.element("#log-reading").is_displayed())
        typed = 0
        while page.element("#log-reading").is_displayed() and typed < 6:
            page.element("#from").send_keys("jo92la"[typed])
            typed += 1
        page.wait(lambda d: page.element("#log-summary").text.startswith("large.adi: 300000"),
                  timeout=120)
        seen = page.state("return seen")
        self.assertGreater(seen["ticks"], 2, "the page's timer ticked while the log was read")
        self.assertGreater(seen["keys"], 0, "keys were answered while the log was read")
        told = [p for p in seen["progress"] if p >= 0]
        self.assertTrue(told and told == sorted(told) and 0 < told[-1] <= 1, seen["progress"])
        shown = page.element("#log-messages").text.splitlines()
        self.assertEqual(len(shown), 20)
        self.assertEqual(page.element("#log-more-count").text,
                         "and 149,980 more (150,000 in all).")
        target = WORK / "downloads" / "large-messages.txt"
        target.unlink(missing_ok=True)
        page.element("#log-messages-download").click()
        page.wait(lambda d: target.exists() and len(target.read_bytes().splitlines()) == 150000)
        self.assertEqual(target.read_text().splitlines()[:20], shown)

    def test_a_read_is_cancelled(self):
        page = self.page
        log = WORK / "cancelled.adi"
        log.write_text("<CALL:5>SP2XX<GRIDSQUARE:6>KN23SW<MY_GRIDSQUARE:6>JO92LA<EOR>\n" * 600000)
        page.element("#log-file").send_keys(str(log))
        page.wait(lambda d: page.element("#log-reading").is_displayed())
        page.element("#log-cancel").click()
        self.assertEqual(page.element("#log-summary").text, "cancelled.adi: not read (cancelled)")
        self.assertFalse(page.element("#log-reading").is_displayed())
        self.assertFalse(page.element("#log-download").is_displayed())

    def test_contest_log_checked_in_the_page_and_corrected(self):
        page = self.page
        log = SOURCE / "tests" / "edi" / "rounded.edi"
        checked = subprocess.run([str(TOOL), "--edi", "--check", str(log)], capture_output=True,
                                 check=False)
        summary = checked.stderr.decode().splitlines()[-1].removeprefix("orvalgrid-qrb: ")
        self.assertEqual(page.choose("contest", log), "rounded.edi: " + summary)
        rows = [[cell.text for cell in row.find_elements(By.TAG_NAME, "td")]
                for row in page.driver.find_elements(By.CSS_SELECTOR, "#contest-differing tbody tr")]
        self.assertEqual(rows, [["23", "DL5BBF JO42LT", "397", "396"],
                                ["10", "CQSOP", "11580", "11579"]])
        self.assertEqual(len(rows), len(checked.stdout.decode().splitlines()))
        corrected = subprocess.run([str(TOOL), "--edi", str(log)], capture_output=True, check=False)
        self.assertEqual(corrected.returncode, 1)  # claims differed, and are corrected
        target = WORK / "downloads" / "rounded-corrected.edi"
        target.unlink(missing_ok=True)
        page.element("#contest-download").click()
        page.wait(lambda d: target.exists() and target.read_bytes() == corrected.stdout)

    def test_works_offline_after_the_first_load(self):
        page = self.page
        page.wait(lambda d: page.state("return !!navigator.serviceWorker.controller"))
        page.enter_pair("JO92LA", "KN23SW")
        offline = Server()
        try:
            driver = browser()
            try:
                other = Page(driver, offline.url + "index.html")
                other.wait(lambda d: other.state("return !!navigator.serviceWorker.controller"))
                offline.stop()
                offline = None
                other.open(offline_url := driver.current_url)
                other.enter_pair("IO91WM", "JO92LA")
                other.wait(lambda d: other.results() == tool_texts("IO91WM", "JO92LA"))
                self.assertTrue(offline_url.startswith("http://127.0.0.1:"))
            finally:
                driver.quit()
        finally:
            if offline:
                offline.stop()

    def test_a_slow_network_waits_behind_the_offline_copy(self):
        # Installed, then reloaded while the server answers nothing: the page is ready from its
        # offline copy all the same.
        server = Server()
        driver = browser()
        try:
            page = Page(driver, server.url + "index.html")
            page.wait(lambda d: page.state("return !!navigator.serviceWorker.controller"))
            server.hold.clear()
            page.open(server.url + "index.html")  # ready, though no request is answered
            page.enter_pair("JO92LA", "KN23SW")
            page.wait(lambda d: page.results() == tool_texts("JO92LA", "KN23SW"))
        finally:
            server.hold.set()
            driver.quit()
            server.stop()

    def test_a_new_build_replaces_the_old_online_and_offline(self):
        # Two builds told apart by a mark in the page and one in its script, the second's files
        # newer; served one after the other from the same address, as a site is updated.
        builds = {}
        for name in ("a", "b"):
            folder = WORK / f"build-{name}"
            shutil.rmtree(folder, ignore_errors=True)
            shutil.copytree(SITE, folder)
            page_text = (folder / "index.html").read_text()
            (folder / "index.html").write_text(
                page_text.replace("<title>", f'<meta name="build" content="{name}">\n<title>'))
            with open(folder / "app.js", "a") as script:
                script.write(f"document.documentElement.dataset.build = '{name}';\n")
            worker = (folder / "sw.js").read_text()
            (folder / "sw.js").write_text(re.sub(r"'orvalgrid-(\w+)'", rf"'orvalgrid-\1{name}'",
                                                  worker))
            builds[name] = folder
        later = time.time() + 60
        for path in builds["b"].rglob("*"):
            os.utime(path, (later, later))
        marks = ("return [document.querySelector('meta[name=build]').content, "
                 "document.documentElement.dataset.build]")
        server = Server(builds["a"])
        driver = browser()
        try:
            page = Page(driver, server.url + "index.html")
            page.wait(lambda d: page.state("return !!navigator.serviceWorker.controller"))
            self.assertEqual(page.state(marks), ["a", "a"])
            server.site = builds["b"]
            page.open(server.url + "index.html")
            self.assertEqual(page.state(marks), ["a", "a"], "the installed build at once")
            # The new build installed behind it is offered, and a reload starts it.
            page.wait(lambda d: page.element("#update").is_displayed())
            page.element("#update-reload").click()
            page.wait(lambda d: d.execute_script(
                "return document.documentElement.dataset.ready && "
                "document.documentElement.dataset.build") == "b")
            self.assertEqual(page.state(marks), ["b", "b"], "the new build whole")
            self.assertFalse(page.element("#update").is_displayed())
            page.wait(lambda d: d.execute_async_script(
                "caches.keys().then(arguments[arguments.length - 1])") == [
                    re.search(r"'(orvalgrid-\w+)'", (builds["b"] / "sw.js").read_text())[1]])
            server.stop()
            server = None
            page.open(driver.current_url)
            self.assertEqual(page.state(marks), ["b", "b"], "offline, the new build's cache")
            page.enter_pair("IO91WM", "JO92LA")
            page.wait(lambda d: page.results() == tool_texts("IO91WM", "JO92LA"))
        finally:
            driver.quit()
            if server:
                server.stop()

    def test_input_method_composition_keeps_the_mask(self):
        # An input method, or a phone keyboard that composes words, shows its text as it composes
        # it; the field shows only what the mask takes, and takes the text when it is committed.
        page = self.page
        page.field(1).send_keys(Keys.CONTROL, "a")
        # What the field holds once the page has handled each of its input events.
        page.state("""
            const f = document.getElementById('locator1');
            window.shownWhileComposing = [];
            f.addEventListener('input', () => shownWhileComposing.push(f.value));""")
        for text in ("jo9!x", "jo92"):
            page.driver.execute_cdp_cmd("Input.imeSetComposition", {
                "text": text, "selectionStart": len(text), "selectionEnd": len(text)})
        page.driver.execute_cdp_cmd("Input.insertText", {"text": "jo92la"})
        page.wait(lambda d: page.value(1) == "JO92LA")
        for shown in page.state("return shownWhileComposing"):
            self.assertRegex(shown, r"^[A-R_]{2}[0-9_]{2}[A-X_]{2}$")

    def test_a_tap_is_taken_as_a_click(self):
        # A finger's tap comes with its release before the focus: like a click, it puts the
        # cursor where it landed and selects nothing more.
        page = self.page
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
            "enabled": True, "maxTouchPoints": 1})
        try:
            box = page.field(2).rect
            point = {"x": box["x"] + 8, "y": box["y"] + box["height"] / 2}
            page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": "touchStart", "touchPoints": [point]})
            page.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": "touchEnd", "touchPoints": []})
            page.wait(lambda d: page.focused() == "locator2")
            start, end = page.selection(2)
            self.assertEqual((start, end - start), (0, 1), "the cursor on the first character")
        finally:
            page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_sun_and_moon_under_the_pair(self):
        page = self.page
        page.enter_pair("JO92LA", "KN23SW")
        rows = lambda table: page.state(
            f"return [...document.querySelectorAll('#{table} tr')].map("
            "r => r.querySelector('th').textContent + ': ' + r.cells[1].textContent)")
        lines = lambda *args: [line.split(":", 1)[0] + ": " + line.split(":", 1)[1].strip()
                               for line in tool(*args, "JO92LA", "KN23SW").decode().splitlines()]
        # Today by the browser's clock, in UTC, as the tool gives it for that day.
        today = lambda: page.state("return new Date().toISOString().slice(0, 10)")
        page.wait(lambda d: rows("sun") == lines("--sun", "--date", today()))
        # The moon behind its disclosure: its direction now, its times of the day as the tool's.
        self.assertFalse(page.state("return document.querySelector('#moon-details').open"))
        moon = rows("moon")
        now = page.state("return new Date().toISOString().slice(0, 16)")
        self.assertEqual(moon[2:], lines("--moon", "--time", now)[2:])
        self.assertRegex(moon[0], r"^Moon 1: azimuth [0-9]+\.[0-9]\*, elevation -?[0-9]+\.[0-9]\*$")
        page.element("#moon-details summary").click()
        page.wait(lambda d: page.element("#moon").is_displayed())
        # No sun and no moon without both locators.
        page.element("#to").send_keys(Keys.CONTROL, "a", Keys.BACKSPACE)
        page.wait(lambda d: rows("sun") == [] and not page.element("#moon-details").is_displayed())

    def test_no_pair_without_both_locators(self):
        page = self.page
        page.enter_pair("JO92LA", "KN23SW")
        self.assertTrue(page.state("return document.querySelectorAll('#pair tr').length"))
        for selector in ("#from", "#to"):
            page.element(selector).send_keys(Keys.CONTROL, "a", Keys.BACKSPACE)
        page.wait(lambda d: page.state("return document.querySelectorAll('#pair tr').length")
                  == 0)
        self.assertEqual(page.element("#pair-problems").text, "")

    def test_accessibility_light_dark_and_with_the_dialog(self):
        page = self.page
        page.enter_pair("JO92LA", "KN23SW")
        axe = axe_source()
        run = """
            const done = arguments[arguments.length - 1];
            axe.run(document, {runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa',
                                          'best-practice']})
              .then(r => done(r.violations.map(v => v.id + ': ' +
                    v.nodes.map(n => n.target.join(' ')).join(', '))));"""
        for scheme in ("light", "dark"):
            with self.subTest(scheme=scheme):
                page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                page.state(axe)
                self.assertEqual(page.driver.execute_async_script(run), [])
        page.field(1).send_keys(Keys.BACKSPACE, Keys.HOME, Keys.DELETE, Keys.ENTER)
        page.wait(lambda d: page.dialog_open())
        self.assertEqual(page.driver.execute_async_script(run), [])
        page.answer_dialog()
        page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


class Layout(unittest.TestCase):
    """The page at a phone's and a desktop's width, from its screenshots."""

    def test_phone_and_desktop(self):
        for width, height, side_by_side in ((360, 1600, False), (1280, 800, True)):
            with self.subTest(width=width):
                driver = browser()
                try:
                    # A window cannot be made as narrow as a phone: its screen is emulated.
                    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": height, "deviceScaleFactor": 1,
                        "mobile": width < 600})
                    page = Page(driver, (SITE / "index.html").as_uri())
                    self.assertEqual(page.state("return innerWidth"), width)
                    page.enter_pair("JO92LA", "KN23SW")
                    page.wait(lambda d: page.results() == tool_texts("JO92LA", "KN23SW"))
                    shot = WORK / f"page-{width}.png"
                    self.assertTrue(driver.save_screenshot(str(shot)))
                    self.assertGreater(shot.stat().st_size, 10000)
                    overflow = page.state("return document.documentElement.scrollWidth - "
                                          "document.documentElement.clientWidth")
                    self.assertLessEqual(overflow, 0, "no sideways scrolling")
                    first, second = page.field(1).rect, page.field(2).rect
                    self.assertEqual(second["y"] == first["y"], side_by_side)
                    for n in range(1, 7):
                        box = page.element(f"#result{n}").rect
                        self.assertLessEqual(box["x"] + box["width"], width)
                    # The map's texts as shown: none smaller than 11 CSS pixels.
                    smallest = page.state("""
                        const texts = [...document.querySelectorAll('#map svg text')];
                        return Math.min(...texts.map((t) =>
                          parseFloat(t.getAttribute('font-size')) * t.getScreenCTM().a));""")
                    self.assertGreaterEqual(round(smallest, 1), 11, "the map's smallest text")
                    caption = page.element("#map-caption")
                    self.assertIn("JO92LA to KN23SW: QRB 1022.592 km, bearing 148.9*", caption.text)
                    self.assertLessEqual(caption.rect["x"] + caption.rect["width"], width)
                    # On a wide screen the map is beside the fields, whole without scrolling.
                    map_box = page.element("#map svg").rect
                    if side_by_side:
                        self.assertGreater(map_box["x"], second["x"] + second["width"])
                        self.assertLessEqual(map_box["y"] + map_box["height"], height)
                finally:
                    driver.quit()

    def assert_labels_apart(self, found, what):
        first, second = found["labels"]
        for box in (first, second):
            self.assertGreaterEqual(box["left"], 0, (what, box))
            self.assertGreaterEqual(box["top"], 0, (what, box))
            self.assertLessEqual(box["right"], found["width"], (what, box))
            self.assertLessEqual(box["bottom"], found["height"], (what, box))
        apart = (first["right"] <= second["left"] or second["right"] <= first["left"] or
                 first["bottom"] <= second["top"] or second["bottom"] <= first["top"])
        self.assertTrue(apart, (what, first, second))

    def test_station_labels_apart_and_inside_the_map(self):
        for width in (390, 1280):
            driver = browser()
            try:
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": 1600, "deviceScaleFactor": 1,
                    "mobile": width < 600})
                page = Page(driver, (SITE / "index.html").as_uri())
                for pair in LABEL_PAIRS:
                    with self.subTest(width=width, pair=pair):
                        page.enter_pair(*pair)
                        page.wait(lambda d: page.state(
                            "const t = document.querySelector('#map svg title');"
                            "return t && t.textContent") ==
                            f"Great-circle map from {pair[0]} to {pair[1]}")
                        self.assert_labels_apart(page.label_boxes(), (width, pair))
                if width != 390:
                    continue
                # The tool's maps, drawn by the same code, measured the same way.
                for pair in LABEL_PAIRS:
                    for size in (300, 1000):
                        with self.subTest(tool=size, pair=pair):
                            svg = WORK / f"labels-{size}.svg"
                            svg.unlink(missing_ok=True)
                            subprocess.run([str(TOOL), "--map", "--size", str(size), "--output",
                                            str(svg), *pair], check=True, capture_output=True)
                            driver.get(svg.as_uri())
                            self.assert_labels_apart(driver.execute_script(
                                LABEL_BOXES + "return boxes(document.documentElement);"),
                                (size, pair))
            finally:
                driver.quit()

    def test_contest_table_fits_a_phone(self):
        log = WORK / "long-call.edi"
        log.write_bytes((SOURCE / "tests" / "edi" / "rounded.edi").read_bytes()
                        .replace(b"DL5BBF", b"SP9ABCD/MM"))
        driver = browser()
        try:
            # A phone, and a desktop's 1280 pixels zoomed to 400%.
            for width, zoom in ((390, 1), (320, 4)):
                with self.subTest(width=width):
                    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": 1600, "deviceScaleFactor": zoom,
                        "mobile": zoom == 1})
                    server = Server()
                    try:
                        page = Page(driver, server.url + "index.html")
                        page.choose("contest", log)
                    finally:
                        server.stop()
                    table = page.element("#contest-differing")
                    self.assertIn("SP9ABCD/MM", table.text)
                    self.assertLessEqual(page.state(
                        "return document.documentElement.scrollWidth - "
                        "document.documentElement.clientWidth"), 0, "no sideways scrolling")
                    section = page.element("#contest").rect
                    self.assertLessEqual(table.rect["x"] + table.rect["width"],
                                         section["x"] + section["width"])
        finally:
            driver.quit()

    def test_german_reader_gets_a_decimal_comma(self):
        driver = browser(language="de-DE")
        try:
            page = Page(driver, (SITE / "index.html").as_uri())
            page.enter_pair("JO92LA", "KN23SW")
            expected = [t.replace(".", ",") for t in tool_texts("JO92LA", "KN23SW")]
            page.wait(lambda d: page.results() == expected)
            self.assertIn(",", page.results()[4])
        finally:
            driver.quit()


if __name__ == "__main__":
    unittest.main(verbosity=2)
