#!/usr/bin/python3
"""Writes the cursor and icon files of the kernel tests' resource script.

Every small image shows the same 4 x 2 picture (see kPicture in
resource_data_test.cpp): palette colours, or the same colours written
directly, with one masked black pixel (transparent) and one masked coloured
pixel (inverting, drawn black).
"""
import struct
import sys
from pathlib import Path

COLOURS = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255),
           (255, 255, 255), (10, 20, 30), (40, 50, 60), (70, 80, 90)]
# Colour numbers and AND-mask bits of the picture, top row first.
PICTURE = [[0, 1, 2, 3], [4, 5, 6, 7]]
MASK = [[1, 0, 0, 0], [0, 0, 0, 1]]
ALPHA = [[0x00, 0x80, 0xFF, 0xFF], [0xFF, 0xFF, 0xFF, 0x40]]


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


def pack_row(values, bits, width):
    """Packs palette indexes of 1, 4 or 8 bits, or (b, g, r[, a]) tuples."""
    row = bytearray()
    if bits >= 24:
        for value in values:
            row += bytes(value)
    else:
        per_byte = 8 // bits
        for start in range(0, width, per_byte):
            byte = 0
            for offset, value in enumerate(values[start:start + per_byte]):
                byte |= value << (8 - bits * (offset + 1))
            row.append(byte)
    return bytes(row) + bytes(stride(width, bits) - len(row))


def masked_dib(width, height, bits, pixels, mask, palette):
    """A DIB of colour rows and AND-mask rows, bottom row first."""
    colours = len(palette)
    header = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, bits, 0,
                         0, 0, 0, colours, 0)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    colour_rows = b''.join(pack_row(row, bits, width) for row in reversed(pixels))
    mask_rows = b''.join(pack_row(row, 1, width) for row in reversed(mask))
    return header + table + colour_rows + mask_rows


def directory_file(kind, images):
    """An .ico (kind 1) or .cur (kind 2) file; images are
    (width, height, colour count, planes or hot x, bits or hot y, data)."""
    offset = 6 + 16 * len(images)
    entries, blobs = b'', b''
    for width, height, count, first, second, data in images:
        entries += struct.pack('<BBBBHHII', width % 256, height % 256, count, 0,
                               first, second, len(data), offset + len(blobs))
        blobs += data
    return struct.pack('<HHH', 0, kind, len(images)) + entries + blobs


def picture_icon(bits):
    if bits <= 8:
        palette = COLOURS + [(0, 0, 0)] * ((1 << bits) - len(COLOURS))
        return masked_dib(4, 2, bits, PICTURE, MASK, palette)
    if bits == 24:
        pixels = [[COLOURS[c][::-1] for c in row] for row in PICTURE]
        return masked_dib(4, 2, 24, pixels, MASK, [])
    # Alpha decides: the mask is set everywhere and must be ignored.
    pixels = [[COLOURS[c][::-1] + (a,) for c, a in zip(row, alphas)]
              for row, alphas in zip(PICTURE, ALPHA)]
    return masked_dib(4, 2, 32, pixels, [[1] * 4] * 2, [])


def plain_icon(size, bits, colour_number):
    palette = COLOURS + [(0, 0, 0)] * ((1 << bits) - len(COLOURS)) if bits <= 8 else []
    value = colour_number if bits <= 8 else COLOURS[colour_number][::-1]
    pixels = [[value] * size for _ in range(size)]
    return masked_dib(size, size, bits, pixels, [[0] * size] * size, palette)


def arrow_cursor():
    # T transparent, B black, W white, I inverting: (AND, XOR) per pixel.
    codes = {'T': (1, 0), 'B': (0, 0), 'W': (0, 1), 'I': (1, 1)}
    rows = ['TBWITBWI', 'WWWWWWWW', 'BBBBBBBB', 'TTTTTTTT']
    xor = [[codes[c][1] for c in row] for row in rows]
    mask = [[codes[c][0] for c in row] for row in rows]
    data = masked_dib(8, 4, 1, xor, mask, [(0, 0, 0), (255, 255, 255)])
    return directory_file(2, [(8, 4, 2, 5, 2, data)])


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / 'arrow.cur').write_bytes(arrow_cursor())
    for bits in (4, 8, 24, 32):
        data = picture_icon(bits)
        (out / f'depth{bits}.ico').write_bytes(
            directory_file(1, [(4, 2, 0, 1, bits, data)]))
    png = b'\x89PNG\r\n\x1a\n' + bytes(32)
    (out / 'png.ico').write_bytes(directory_file(1, [(32, 32, 0, 1, 32, png)]))
    # The 32 x 32 24-bit image (colour 2, green) is the one to choose.
    (out / 'choice.ico').write_bytes(directory_file(1, [
        (32, 32, 0, 1, 32, png),
        (16, 16, 0, 1, 8, plain_icon(16, 8, 1)),
        (32, 32, 16, 1, 4, plain_icon(32, 4, 3)),
        (32, 32, 0, 1, 24, plain_icon(32, 24, 2)),
        (48, 48, 0, 1, 8, plain_icon(48, 8, 4)),
    ]))


if __name__ == '__main__':
    main()
