#!/usr/bin/env python3
"""Writes the country file (cty.csv) as a script that hands the page its text, with the file's
copyright and licence at its head: the page looks callsigns up in it, also when opened from a
file, where a browser fetches nothing.

Usage: embed_countries.py CTY_CSV COPYRIGHT OUT_JS
"""

import json
import sys

countries, copyright, out = sys.argv[1:4]
with open(countries, encoding="ascii") as f:
    text = f.read()
with open(copyright, encoding="utf-8") as f:
    notice = f.read().replace("*/", "* /")
with open(out, "w", encoding="utf-8") as f:
    f.write("/* The country file of country-files.com, as Debian's hamradio-files ships it.\n\n")
    f.write(notice)
    f.write("*/\n'use strict';\n")
    f.write(f"Orvalgrid.countryFile = {json.dumps(text)};\n")
