#!/usr/bin/env python3
"""The tool's maps as a user gets them: valid SVG (xmllint) with a title and description a
screen reader reads, rendered by rsvg-convert, and the pixels where the land, the sea, the night
and the stations must be, placed by this test's own azimuthal equidistant projection.

    map_svg_test.py ORVALGRID-QRB
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

SVG = "{http://www.w3.org/2000/svg}"
# The map's inks, as the picture paints them.
SEA, LAND, NIGHT_SEA, STATION, CONTACT = 0xD5E7F5, 0xC9D9A6, 0xA3B7CC, 0x1B2631, 0xC0392B


def png_pixels(path):
    """The rows of an 8-bit RGB or RGBA PNG, as rsvg-convert writes it, and its bytes a pixel."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "expected 8-bit RGB or RGBA"
            size = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows = zlib.decompress(idat), width * size, []
    previous = bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up, corner = previous[i], previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line
    return rows, size


def colour_at(pixels, x, y):
    rows, size = pixels
    i = int(round(x)) * size
    row = rows[int(round(y))]
    return (row[i] << 16) | (row[i + 1] << 8) | row[i + 2]


def close(colour, expected, tolerance=6):
    return all(abs(((colour >> s) & 0xFF) - ((expected >> s) & 0xFF)) <= tolerance for s in (16, 8, 0))


def project(centre, point, disc):
    """The point's pixel on the disc (centre x, centre y, radius) centred on centre."""
    (lat0, lon0), (lat, lon) = [tuple(map(math.radians, p)) for p in (centre, point)]
    cos_c = math.sin(lat0) * math.sin(lat) + math.cos(lat0) * math.cos(lat) * math.cos(lon - lon0)
    c = math.acos(max(-1.0, min(1.0, cos_c)))
    azimuth = math.atan2(math.sin(lon - lon0) * math.cos(lat),
                         math.cos(lat0) * math.sin(lat) - math.sin(lat0) * math.cos(lat) * math.cos(lon - lon0))
    x0, y0, radius = disc
    r = radius * c / math.pi
    return x0 + r * math.sin(azimuth), y0 - r * math.cos(azimuth)


def disc_of(root):
    """The sea's disc, the map's second shape: its middle and radius in pixels."""
    sea = [p for p in root.iter(SVG + "path") if p.get("fill") == "#%06x" % SEA][0]
    points = [tuple(map(float, pair.split(","))) for pair in sea.get("d").replace("M", "").replace("Z", "").split()]
    x = sum(p[0] for p in points) / len(points)
    y = sum(p[1] for p in points) / len(points)
    return x, y, sum(math.hypot(p[0] - x, p[1] - y) for p in points) / len(points)


def render(tool, arguments, folder, name):
    svg = os.path.join(folder, name + ".svg")
    run = subprocess.run([tool, "--map", "--output", svg] + arguments, capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    subprocess.run(["xmllint", "--noout", svg], check=True)
    png = os.path.join(folder, name + ".png")
    subprocess.run(["rsvg-convert", svg, "-o", png], check=True)
    root = ElementTree.parse(svg).getroot()
    return root, png_pixels(png), run.stderr


def check(condition, message):
    if not condition:
        sys.exit("map_svg_test: " + message)


def main(tool):
    folder = tempfile.mkdtemp()
    jo92la, kn23sw = (52.0208333, 18.9583333), (43.9375, 25.5416667)

    root, rows, _ = render(tool, ["--time", "2026-06-21T12:00Z", "--size", "600", "JO92LA", "KN23SW"], folder, "pair")
    check(root.get("viewBox") == "0 0 %s %s" % (root.get("width"), root.get("height")), "viewBox")
    title, desc = root.find(SVG + "title").text, root.find(SVG + "desc").text
    check("JO92LA" in title and "KN23SW" in title, "title: " + title)
    check("QRB 1022.592 km, bearing 148.9*" in desc, "desc: " + desc)
    disc = disc_of(root)
    for name, point, inks in [
        ("the Sahara (land by day)", (23, 13), [LAND]),
        ("the Atlantic (sea by day)", (35, -45), [SEA]),
        ("the Pacific at midnight (sea by night)", (5, -170), [NIGHT_SEA]),
        ("KN23SW's mark", kn23sw, [STATION]),
        ("JO92LA's mark", jo92la, [STATION]),
    ]:
        colour = colour_at(rows, *project(jo92la, point, disc))
        check(any(close(colour, ink) for ink in inks), "%s is #%06x" % (name, colour))

    log = os.path.join(folder, "log.adi")
    with open(log, "w") as f:
        f.write("header<EOH>\n"
                "<CALL:4>W1AW<GRIDSQUARE:4>FN31<EOR>\n"
                "<CALL:4>VK2X<GRIDSQUARE:6>QF56OD<EOR>\n"
                "<CALL:4>ZZ9Z<EOR>\n")
    root, rows, messages = render(tool, ["--adif", "--my-grid", "JO92LA", log], folder, "log")
    check("3 records read: 2 drawn, 1 without positions, 0 not readable" in messages, messages)
    disc = disc_of(root)
    for name, point in [("FN31's dot", (41.5, -73)), ("QF56OD's dot", (-33.8541667, 151.2083333))]:
        colour = colour_at(rows, *project(jo92la, point, disc))
        check(close(colour, CONTACT), "%s is #%06x" % (name, colour))
    print("map_svg_test: passed")


if __name__ == "__main__":
    main(sys.argv[1])
