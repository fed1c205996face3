"""Prints a PNG's width, height and the palette indexes at the given x,y points.

Reads only 8-bit-or-less palette images, with the standard library alone (zlib for the data).
Usage: png_info.py FILE [X,Y ...]; exits 1 on a file that is not a valid PNG of that kind.
"""
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError("bad CRC in " + kind.decode())
        yield kind, body
        pos += 12 + length


def unfilter(raw, width, height, depth):
    stride = (width * depth + 7) // 8
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - 1] if i > 0 else 0
            up, corner = prev[i], prev[i - 1] if i > 0 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return rows


def main():
    data = open(sys.argv[1], "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    idat, header = b"", None
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour_type = header[:4]
    print(width, height)
    if colour_type != 3:
        raise ValueError("not a palette image")
    rows = unfilter(zlib.decompress(idat), width, height, depth)
    for point in sys.argv[2:]:
        x, y = map(int, point.split(","))
        bit = x * depth
        value = (rows[y][bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
        print(value)


if __name__ == "__main__":
    try:
        main()
    except (ValueError, OSError, zlib.error, struct.error, TypeError) as e:
        print("png_info:", e, file=sys.stderr)
        sys.exit(1)
