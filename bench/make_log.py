#!/usr/bin/env python3
"""Writes a station log of COUNT QSO records (ADIF, about 250 bytes each) to standard output,
the same for the same seed: the mix of a real log's fields, most with a contacted grid of four
or six characters, a few with eight, with coordinates or with none, and the own grid in each."""
import random
import sys

FIELD, SQUARE, SUBSQUARE = "ABCDEFGHIJKLMNOPQR", "0123456789", "ABCDEFGHIJKLMNOPQRSTUVWX"
BANDS = [("20m", "14.074"), ("40m", "7.074"), ("80m", "3.573"), ("2m", "144.174"), ("6m", "50.313")]
MODES = ["FT8", "CW", "SSB", "FT4", "RTTY"]
NAMES = ["Joe", "Anna", "Zoë", "Jürgen", "Bob", "Ma Li", "Søren"]


def grid(r, length):
    text = r.choice(FIELD) + r.choice(FIELD) + r.choice(SQUARE) + r.choice(SQUARE)
    if length >= 6:
        text += r.choice(SUBSQUARE).lower() + r.choice(SUBSQUARE).lower()
    if length >= 8:
        text += r.choice(SQUARE) + r.choice(SQUARE)
    return text


def field(name, value):
    return "<%s:%d>%s " % (name, len(value.encode()), value)


def record(r, number):
    call = "%s%d%s" % (r.choice(["DL", "SP", "W", "K", "JA", "VK", "G", "LZ"]), r.randrange(10),
                       "".join(r.choice(FIELD) for _ in range(r.randrange(2, 4))))
    band, freq = r.choice(BANDS)
    parts = [field("CALL", call), field("QSO_DATE", "2026%02d%02d" % (r.randrange(1, 13), r.randrange(1, 29))),
             field("TIME_ON", "%02d%02d%02d" % (r.randrange(24), r.randrange(60), r.randrange(60))),
             field("TIME_OFF", "%02d%02d%02d" % (r.randrange(24), r.randrange(60), r.randrange(60))),
             field("BAND", band), field("FREQ", freq + "%03d" % r.randrange(1000)),
             field("MODE", r.choice(MODES)), field("RST_SENT", "-%02d" % r.randrange(25)),
             field("RST_RCVD", "-%02d" % r.randrange(25)), "\n"]
    kind = r.random()
    if kind < 0.45:
        parts.append(field("GRIDSQUARE", grid(r, 4)))
    elif kind < 0.80:
        parts.append(field("GRIDSQUARE", grid(r, 6)))
    elif kind < 0.85:
        parts.append(field("GRIDSQUARE", grid(r, 8)))
    elif kind < 0.90:
        parts.append(field("LAT", "%s%03d %06.3f" % (r.choice("NS"), r.randrange(90), r.randrange(60000) / 1000)))
        parts.append(field("LON", "%s%03d %06.3f" % (r.choice("EW"), r.randrange(180), r.randrange(60000) / 1000)))
    if r.random() < 0.3:
        parts.append(field("NAME", r.choice(NAMES)))
    if r.random() < 0.2:
        parts.append(field("COMMENT", "tnx fer QSO %d, 73" % number))
    parts += [field("STATION_CALLSIGN", "SP2ORV"), field("MY_GRIDSQUARE", "JO92LA"),
              field("TX_PWR", str(r.choice([5, 10, 50, 100]))), field("APP_LOGGER_QSO_ID", str(number)),
              "<EOR>\n"]
    return "".join(parts)


def main():
    count = int(sys.argv[1])
    r = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 20)
    out = sys.stdout
    out.write("Station log\n<ADIF_VER:5>3.1.4 <PROGRAMID:9>make_log <EOH>\n")
    for number in range(1, count + 1):
        out.write(record(r, number))


if __name__ == "__main__":
    main()
