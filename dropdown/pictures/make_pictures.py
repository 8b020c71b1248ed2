#!/usr/bin/env python3
"""Writes the colour picker's spectrum picture and its pointer cursor.

zeq_spectrum.bmp: 128 x 128, 24-bit. Column x has the hue x / 128 (red, yellow, green, cyan,
blue, magenta, back towards red); row y the lightness 1 - y / 127 at full saturation (HLS), so the
top row is white, the middle rows the pure hues and the bottom row black.
zeq_pointer.cur: 32 x 32, two colours: a small black ring with a white outline around the hot
spot (16, 16), so that the pixel being picked stays visible.
Run from this folder; the files are kept in the repository.
"""
import colorsys
import struct

SIZE = 128


def spectrum_pixel(x, y):
    r, g, b = colorsys.hls_to_rgb(x / SIZE, 1 - y / (SIZE - 1), 1.0)
    return tuple(round(c * 255) for c in (r, g, b))


def spectrum_bmp():
    rows = []
    for y in reversed(range(SIZE)):  # bottom-up
        row = bytearray()
        for x in range(SIZE):
            r, g, b = spectrum_pixel(x, y)
            row += bytes((b, g, r))
        rows.append(bytes(row))
    pixels = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


CURSOR = 32


def ring(x, y):
    d2 = (x - 16) ** 2 + (y - 16) ** 2
    return 9 <= d2 <= 30


def pointer_cur():
    def outer(x, y):
        return any(ring(x + i, y + j) for i in (-1, 0, 1) for j in (-1, 0, 1))
    stride = CURSOR // 8
    xor_rows, and_rows = [], []
    for y in reversed(range(CURSOR)):
        xr, ar = bytearray(stride), bytearray(stride)
        for x in range(CURSOR):
            bit = 0x80 >> (x % 8)
            if not outer(x, y):
                ar[x // 8] |= bit  # transparent
            elif not ring(x, y):
                xr[x // 8] |= bit  # palette entry 1, white outline
        xor_rows.append(bytes(xr))
        and_rows.append(bytes(ar))
    image = struct.pack('<IiiHHIIiiII', 40, CURSOR, 2 * CURSOR, 1, 1, 0, 0, 0, 0, 2, 0)
    image += bytes([0, 0, 0, 0, 255, 255, 255, 0]) + b''.join(xor_rows) + b''.join(and_rows)
    header = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', CURSOR, CURSOR, 2, 0, 16, 16, len(image), 22)
    return header + image


if __name__ == '__main__':
    with open('zeq_spectrum.bmp', 'wb') as f:
        f.write(spectrum_bmp())
    with open('zeq_pointer.cur', 'wb') as f:
        f.write(pointer_cur())
