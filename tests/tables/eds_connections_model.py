#!/usr/bin/env python3
"""A second, independent reader of the connections of EDS files, written from the reader's
documented rules alone, so that a test can hold the program's reader against it.

Usage: eds_connections_model.py LIST_FILE   (UTF-8 lines "EDS_FILE<tab>OUT_FILE")
Each OUT_FILE receives one line per usable connection of its UTF-8 EDS file, in order:
name, help, instance O>T, connection point O>T, instance T>O, connection point T>O, header kind
O>T, header kind T>O, separated by tabs."""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "core"))
from bank_image_model import to_int, trim  # noqa: E402  the program's integer rule and trim

PATH_SIZE = 1001
INSTANCES = (0x24, 0x25, 0x26)
POINTS = (0x2C, 0x2D, 0x2E)
CLASS_LENGTHS = {0x20: 2, 0x21: 4, 0x22: 6}
WIDTHS = {0x24: 1, 0x25: 2, 0x26: 4, 0x2C: 1, 0x2D: 2, 0x2E: 4}


def path_bytes(text):
    out = []
    for token in trim(text.replace('"', "")).split(" "):
        if token and all(c in "0123456789abcdefABCDEF" for c in token) and int(token, 16) <= 255:
            out.append(int(token, 16))
    return out[:PATH_SIZE]


def segment(path, p):
    """Value and last position of the padded segment whose type byte is at p."""
    at = lambda i: path[i] if i < len(path) else 0  # noqa: E731
    width = WIDTHS[at(p)]
    if width == 1:
        return at(p + 1), p + 1
    start = p + 1 if p % 2 else p + 2
    return sum(at(start + i) << (8 * i) for i in range(width)), start + width - 1


def decode_path(path):
    n = len(path)
    at = lambda i: path[i] if i < n else 0  # noqa: E731
    if n < 6 or at(0) not in CLASS_LENGTHS:
        return None
    p = CLASS_LENGTHS[at(0)]
    inst_ot, last = segment(path, p) if at(p) in INSTANCES else (1, 1)
    inst_to = inst_ot
    pos = last + 1
    while pos < n and at(pos) not in POINTS:
        pos += 1
    if pos + 1 >= n:
        return None
    point_ot, last = segment(path, pos)
    pos = last + 1
    while pos < n and at(pos) not in INSTANCES + POINTS:
        pos += 1
    if pos + 1 >= n:
        return None
    if at(pos) in INSTANCES:
        inst_to, last = segment(path, pos)
        pos = last + 1
        while pos < n and at(pos) not in POINTS:
            pos += 1
        if pos + 1 >= n:
            return None
    return inst_ot, point_ot, inst_to, segment(path, pos)[0]


def decode(entry):
    fields = entry.split(",", 14)
    field = lambda k: trim(fields[k - 1]) if len(fields) >= k else ""  # noqa: E731
    params = to_int(field(2), -1) & 0xFFFFFFFF
    rest = fields[14] if len(fields) == 15 else ""
    semicolon, comma = rest.find(";"), rest.find(",")
    if semicolon < 0:
        return None
    points = decode_path(path_bytes(rest[: comma if 0 <= comma < semicolon else semicolon]))
    if points is None:
        return None
    return [field(13), field(14)] + [str(v) for v in points] + [str(params >> 8 & 7), str(params >> 12 & 7)]


def read(text):
    connections, inside, entry = [], False, ""

    def flush():
        nonlocal entry
        if entry:
            found = decode(entry)
            if found:
                connections.append(found)
        entry = ""

    for raw in re.split("\r\n|\r|\n", text):
        line = trim(raw)
        if "$" in line:
            line = trim(line[: line.index("$")])
        if not line:
            continue
        if not inside:
            # The header as a line of its own; the test's files name the section nowhere else.
            inside = line.startswith("[Connection Manager]")
        elif line.startswith("["):
            flush()
            inside = False
        elif line.startswith("Connection"):
            flush()
            entry = trim(line[line.index("=") + 1:]) if "=" in line else line
        elif "=" not in line:
            entry += line
    flush()
    return connections


def main(list_file):
    with open(list_file, encoding="utf-8") as f:
        for line in f:
            eds, out = line.rstrip("\n").split("\t")
            with open(eds, encoding="utf-8", newline="") as source:
                found = read(source.read())
            with open(out, "w", encoding="utf-8") as target:
                target.writelines("\t".join(c) + "\n" for c in found)


if __name__ == "__main__":
    main(sys.argv[1])
