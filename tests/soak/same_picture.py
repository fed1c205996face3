#!/usr/bin/env python3
"""Exits 0 when a palette PNG and a binary PGM (P5) hold the same colour numbers, pixel for pixel.
Usage: same_picture.py PICTURE.png REFERENCE.pgm
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import png_info  # noqa: E402


def png_numbers(path):
    data = open(path, "rb").read()
    idat, header = b"", None
    for kind, body in png_info.chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth = header[:3]
    rows = png_info.unfilter(zlib.decompress(idat), width, height, depth)
    per_byte, mask = 8 // depth, (1 << depth) - 1
    numbers = bytearray()
    for row in rows:
        numbers += bytes((row[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask
                         for x in range(width))
    return width, height, bytes(numbers)


def pgm_numbers(path):
    data = open(path, "rb").read()
    # The header is three lines, "P5", "WIDTH HEIGHT" and "255"; the pixels may start with any byte.
    magic, size, _, pixels = data.split(b"\n", 3)
    if magic != b"P5":
        raise ValueError("not a binary PGM")
    width, height = map(int, size.split())
    return width, height, pixels


def main():
    picture, reference = png_numbers(sys.argv[1]), pgm_numbers(sys.argv[2])
    if picture[:2] != reference[:2]:
        print(f"same_picture: sizes {picture[:2]} and {reference[:2]}", file=sys.stderr)
        return 1
    width = picture[0]
    for i, (a, b) in enumerate(zip(picture[2], reference[2])):
        if a != b:
            print(f"same_picture: first difference at {i % width},{i // width}: {a} and {b}",
                  file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
