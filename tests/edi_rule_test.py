#!/usr/bin/env python3
"""The contest distance of orvalgrid-qrb --edi against an independent computation: mpmath at 50
digits with the haversine formula (not the tool's arctangent of its own), exact fractions where
the arc is a sum or difference of latitudes, on random QSOs and on pairs whose distance is a
whole number of kilometres.

    edi_rule_test.py ORVALGRID-QRB [EMULATOR ...]
"""
import random
import subprocess
import sys
from fractions import Fraction

import mpmath

mpmath.mp.dps = 50
KM_PER_DEGREE = Fraction(1112, 10)


def centre(locator):
    """The true centre of a six-character locator, exact degrees (latitude, longitude)."""
    l = locator.upper()
    lon = -180 + 20 * (ord(l[0]) - 65) + 2 * int(l[2]) + Fraction(ord(l[4]) - 65, 12) + Fraction(1, 24)
    lat = -90 + 10 * (ord(l[1]) - 65) + int(l[3]) + Fraction(ord(l[5]) - 65, 24) + Fraction(1, 48)
    return lat, lon


def kilometres(a, b):
    (lat1, lon1), (lat2, lon2) = centre(a), centre(b)
    dlon = (lon2 - lon1) % 360
    if dlon == 0:
        arc = abs(lat1 - lat2)
    elif dlon == 180:
        arc = 180 - abs(lat1 + lat2)
    else:
        arc = None
    if arc is not None:
        return int(KM_PER_DEGREE * arc) + 1
    rad = lambda f: mpmath.mpf(f.numerator) / f.denominator * mpmath.pi / 180
    p1, p2, d = rad(lat1), rad(lat2), rad(dlon)
    h = mpmath.sin((p2 - p1) / 2) ** 2 + mpmath.cos(p1) * mpmath.cos(p2) * mpmath.sin(d / 2) ** 2
    km = 2 * mpmath.asin(mpmath.sqrt(h)) * 180 / mpmath.pi * mpmath.mpf(1112) / 10
    whole = int(mpmath.floor(km))
    assert min(km - whole, whole + 1 - km) > mpmath.mpf(10) ** -30, (a, b, km)
    return whole + 1


def random_locator(r):
    return (chr(65 + r.randrange(18)) + chr(65 + r.randrange(18)) + str(r.randrange(10)) +
            str(r.randrange(10)) + chr(65 + r.randrange(24)) + chr(65 + r.randrange(24)))


def main():
    tool = sys.argv[1:]
    r = random.Random(20261218)
    own = "JO65FR"
    wwls = [random_locator(r) for _ in range(3000)]
    # Whole kilometres: on the own meridian, 1.25 degrees (30 sub-squares) apart, and across the
    # pole and to the antipode, 180 degrees of longitude apart.
    wwls += ["JO66FX", "JO64FF", "AD64FG", "AD64FF", "AD64FH", own]
    qsos = "".join(f"261218;1200;DL{i}AB;2;599;{i:03};599;001;A;{wwl};0;;;;\r\n"
                   for i, wwl in enumerate(wwls))
    log = f"[REG1TEST;1]\r\nPWWLo={own}\r\nCQSOs={len(wwls)};1\r\n[QSORecords;{len(wwls)}]\r\n{qsos}"
    done = subprocess.run(tool + ["--edi"], input=log.encode(), capture_output=True, check=False)
    # Every claim (0) differs and is corrected: 1, as for a claim that differs.
    if done.returncode != 1:
        sys.exit(f"edi_rule_test: {done.returncode}: {done.stderr.decode()}")
    lines = done.stdout.decode().split("\r\n")
    got = [int(line.split(";")[10]) for line in lines if line.startswith("261218;")]
    wrong = [(wwl, tool_km, kilometres(own, wwl))
             for wwl, tool_km in zip(wwls, got) if tool_km != kilometres(own, wwl)]
    if len(got) != len(wwls) or wrong:
        sys.exit(f"edi_rule_test: {len(wrong)} of {len(got)} QSOs differ: {wrong[:10]}")
    print(f"edi_rule_test: {len(got)} QSOs as the independent computation scores them")


if __name__ == "__main__":
    main()
