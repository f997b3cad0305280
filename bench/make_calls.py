#!/usr/bin/env python3
"""Writes COUNT calls to standard output, each an alias prefix of the country file FILE (cty.csv)
with an area digit where it has none and three letters, at random but the same for a seed.

Usage: make_calls.py FILE COUNT [SEED]
"""

import random
import re
import sys

path, count = sys.argv[1], int(sys.argv[2])
random.seed(int(sys.argv[3]) if len(sys.argv) > 3 else 7)
prefixes = []
with open(path) as countries:
    for line in countries:
        if line.startswith("*"):
            continue  # counts only for WAE
        aliases = line.rstrip().rstrip(";").split(",")[-1].split()
        prefixes += [re.split(r"[(\[<{~]", alias)[0] for alias in aliases if alias[0] != "="]
letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
out = sys.stdout
for _ in range(count):
    prefix = random.choice(prefixes)
    digit = "" if prefix[-1].isdigit() else str(random.randrange(10))
    out.write(prefix + digit + "".join(random.choice(letters) for _ in range(3)) + "\n")
