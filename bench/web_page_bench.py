#!/usr/bin/env python3
"""How fast the web page is, in headless Chromium on this machine, and how much it transfers.

Usage: web_page_bench.py SITE [LOADS] [KEYSTROKES]

- start: from the navigation's start to the page taking input (its 'orvalgrid-ready' mark),
  opened from file://: in a fresh browser profile (cold), and loaded again in it (warm);
- keystroke: one character typed into a field (its input event) to the six texts, the pair's
  table and the map's SVG in the page and laid out, the map changing with every one;
- transfer: each file a served page loads, compressed with gzip -9 as a server sends it (the
  module's copy for a page opened from a file is never sent).
"""

import gzip
import pathlib
import statistics
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = pathlib.Path(sys.argv[1]).resolve()
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 10
KEYSTROKES = int(sys.argv[3]) if len(sys.argv) > 3 else 200

KEYSTROKE = """
    const field = document.getElementById('locator2');
    field.focus();
    const letters = 'ABCDEFGHIJKLMNOPQRSTUVWX';
    const times = [];
    for (let i = 0; i < arguments[0]; ++i) {
      // Back onto the last position, which the letter then overwrites.
      field.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowLeft', bubbles: true}));
      const start = performance.now();
      field.dispatchEvent(new InputEvent('beforeinput', {inputType: 'insertText',
        data: letters[i % letters.length], cancelable: true, bubbles: true}));
      document.body.getBoundingClientRect();  // style and layout of what changed
      times.push(performance.now() - start);
    }
    return times;"""


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,1000"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def figures(name, values, unit="ms"):
    values = sorted(values)
    p95 = values[min(len(values) - 1, int(len(values) * 0.95))]
    print(f"{name:<11} min {values[0]:7.2f} {unit}  median {statistics.median(values):7.2f} {unit}"
          f"  95% {p95:7.2f} {unit}  max {values[-1]:7.2f} {unit}  ({len(values)} runs)")


def main():
    url = (SITE / "index.html").as_uri()
    cold, warm = [], []
    ready = """
        return new Promise((resolve) => {
          const wait = () => {
            const mark = performance.getEntriesByName('orvalgrid-ready')[0];
            if (mark) resolve(mark.startTime); else setTimeout(wait, 5);
          };
          wait();
        });"""
    for _ in range(LOADS):
        driver = browser()
        try:
            driver.get(url)
            cold.append(driver.execute_script(ready))
            driver.refresh()
            warm.append(driver.execute_script(ready))
        finally:
            driver.quit()
    figures("cold start", cold)
    figures("warm start", warm)

    driver = browser()
    try:
        driver.get(url)
        driver.execute_script("""
            return new Promise((resolve) => {
              const wait = () => document.documentElement.dataset.ready ? resolve() :
                  setTimeout(wait, 5);
              wait();
            });""")
        for number, locator in (("1", "JO92LA"), ("2", "KN23SW")):
            driver.execute_script(f"""
                const f = document.getElementById('locator{number}');
                f.focus();
                for (const c of '{locator}') f.dispatchEvent(new InputEvent('beforeinput',
                  {{inputType: 'insertText', data: c, cancelable: true, bubbles: true}}));""")
        figures("keystroke", driver.execute_script(KEYSTROKE, KEYSTROKES))
    finally:
        driver.quit()

    total = 0
    for path in sorted(p for p in SITE.iterdir()
                       if p.is_file() and not p.name.endswith("-file.js")):
        size = len(gzip.compress(path.read_bytes(), compresslevel=9))
        total += size
        print(f"transfer   {path.name:<22} {path.stat().st_size:>8} bytes, gzip {size:>7} bytes")
    print(f"transfer   {'all':<22} {'':>8}        gzip {total:>7} bytes")


if __name__ == "__main__":
    main()
