#!/usr/bin/env python3
"""Writes land-110m.bin, the land the map draws, from Natural Earth's 1:110m land polygons as
the npm package world-atlas 2.0.2 ships them in TopoJSON.

    map/data/convert_land.py [world-atlas-2.0.2.tgz] > map/data/land-110m.bin

Without the package file it is fetched from the npm registry. Either way its SHA-512 must be
the one the registry publishes for 2.0.2, so the output is the same bytes on every machine.

The file is a list of rings, each a little-endian unsigned 16-bit count of points and then the
points as pairs of signed 16-bit longitude and latitude in hundredths of a degree. A ring is
closed (its last point joins its first, which is not repeated); consecutive points that round
to the same hundredths are kept once. Rings keep the source's direction, which is not the same
for every ring: the map takes the smaller of the two sides of a ring for the land.
"""
import base64
import hashlib
import io
import json
import struct
import sys
import tarfile
import urllib.request

URL = "https://registry.npmjs.org/world-atlas/-/world-atlas-2.0.2.tgz"
INTEGRITY = ("sha512-IXfV0qwlKXpckz1FhwXVwKRjiIhOnWttOskm5CtxMsjgE/MXAYRHWJqgXOpM8IkcPBoXnyTU5"
             "lFHcYa5ChG0LQ==")
MEMBER = "package/land-110m.json"


def package_bytes(argv):
    if len(argv) > 1:
        with open(argv[1], "rb") as f:
            return f.read()
    with urllib.request.urlopen(URL) as response:
        return response.read()


def decoded_arcs(topology):
    """Each arc's points in degrees: TopoJSON stores them quantized, as deltas."""
    (sx, sy), (tx, ty) = topology["transform"]["scale"], topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x, y = x + dx, y + dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def ring_points(indices, arcs):
    """A ring from its arcs; ~i is arc i backwards, and each arc starts where the last ended."""
    points = []
    for index in indices:
        arc = arcs[index] if index >= 0 else arcs[~index][::-1]
        points.extend(arc if not points else arc[1:])
    return points


def hundredths(value):
    return int(round(value * 100))


def main(argv):
    data = package_bytes(argv)
    digest = "sha512-" + base64.b64encode(hashlib.sha512(data).digest()).decode()
    if digest != INTEGRITY:
        sys.exit("convert_land.py: the package is not world-atlas 2.0.2 as published")
    with tarfile.open(fileobj=io.BytesIO(data)) as package:
        topology = json.load(package.extractfile(MEMBER))
    arcs = decoded_arcs(topology)
    out = bytearray()
    for geometry in topology["objects"]["land"]["geometries"]:
        for polygon in geometry["arcs"]:
            for ring in polygon:
                points = []
                for lon, lat in ring_points(ring, arcs):
                    point = (hundredths(lon), hundredths(lat))
                    if not points or points[-1] != point:
                        points.append(point)
                while len(points) > 1 and points[-1] == points[0]:
                    points.pop()
                if len(points) < 3:
                    continue
                out += struct.pack("<H", len(points))
                for lon, lat in points:
                    out += struct.pack("<hh", lon, lat)
    sys.stdout.buffer.write(out)


if __name__ == "__main__":
    main(sys.argv)
