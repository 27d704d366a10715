"""Writers for the Windows file forms the saver embeds: bitmap files (plain and
run-length encoded), cursors and icons.

Pixel arrays are numpy arrays indexed [row, column] with row 0 at the top;
the writers turn them bottom-up as device-independent bitmaps require.
"""
import struct

import numpy as np

BI_RGB = 0
BI_RLE8 = 1
FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
PIXELS_PER_METRE_96DPI = 3780


def row_size(width, bits):
    return (width * bits + 31) // 32 * 4


def info_header(width, height, bits, compression, image_size, colours):
    return struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, bits,
                       compression, image_size, PIXELS_PER_METRE_96DPI,
                       PIXELS_PER_METRE_96DPI, colours, colours)


def colour_table(palette):
    """RGBQUADs (blue, green, red, 0) for a list of (red, green, blue)."""
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)


def packed_rows(indices, bits):
    """Bottom-up rows of a 1-, 4- or 8-bit image, each padded to 4 bytes."""
    height, width = indices.shape
    per_byte = 8 // bits
    stride = row_size(width, bits)
    out = bytearray()
    for row in indices[::-1]:
        padded = np.zeros(stride * per_byte, dtype=np.uint8)
        padded[:width] = row
        groups = padded.reshape(-1, per_byte).astype(np.uint16)
        shifts = np.arange(per_byte - 1, -1, -1, dtype=np.uint16) * bits
        out += (groups << shifts).sum(axis=1).astype(np.uint8).tobytes()
    return bytes(out)


def rle8_row(row):
    """One row of the standard BI_RLE8 encoding, without its end-of-line.

    Runs of two or more equal pixels become encoded runs; stretches of three
    or more pixels that do not repeat become absolute runs, padded to an even
    length; a lone pixel or pair between runs becomes short encoded runs.
    """
    out = bytearray()
    values = [int(v) for v in row]
    i, n = 0, len(values)
    while i < n:
        run = 1
        while i + run < n and run < 255 and values[i + run] == values[i]:
            run += 1
        if run >= 2:
            out += bytes((run, values[i]))
            i += run
            continue
        start = i
        while i < n and i - start < 255:
            if i + 1 < n and values[i + 1] == values[i]:
                break
            i += 1
        literal = values[start:i]
        if len(literal) >= 3:
            out += bytes((0, len(literal))) + bytes(literal)
            if len(literal) % 2:
                out += b"\0"
        else:
            for v in literal:
                out += bytes((1, v))
    return bytes(out)


def rle8_stream(indices):
    out = bytearray()
    for row in indices[::-1]:
        out += rle8_row(row) + b"\0\0"
    out[-2:] = b"\0\1"
    return bytes(out)


def bitmap_file(indices, palette, compression=BI_RGB):
    """A complete 8-bit bitmap file with a 256-entry colour table."""
    assert len(palette) == 256
    height, width = indices.shape
    if compression == BI_RLE8:
        pixels = rle8_stream(indices)
    else:
        pixels = packed_rows(indices, 8)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + 4 * 256
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return (header + info_header(width, height, 8, compression, len(pixels), 256)
            + colour_table(palette) + pixels)


def and_mask(transparent):
    return packed_rows(transparent.astype(np.uint8), 1)


def icon_image(indices, transparent, palette, bits):
    """An icon or cursor image: header of doubled height, table, XOR, AND."""
    height, width = indices.shape
    xor = packed_rows(indices, bits)
    mask = and_mask(transparent)
    return (info_header(width, height * 2, bits, BI_RGB, len(xor) + len(mask), 0)
            + colour_table(palette) + xor + mask)


def cursor_file(indices, transparent, hot_spot):
    """A monochrome cursor: index 0 black, 1 white; transparent pixels keep the screen."""
    height, width = indices.shape
    image = icon_image(indices, transparent, [(0, 0, 0), (255, 255, 255)], 1)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", width, height, 2, 0, hot_spot[0], hot_spot[1],
                        len(image), 6 + 16)
    return directory + entry + image


def icon_file(images):
    """An icon of several images, each (indices, transparent, palette, bits)."""
    blobs = [icon_image(*image) for image in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for (indices, _, palette, bits), blob in zip(images, blobs):
        height, width = indices.shape
        colours = len(palette) if bits < 8 else 0
        out += struct.pack("<BBBBHHII", width, height, colours, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)
