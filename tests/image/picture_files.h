// Pictures made for the image tests: JPEG files from libjpeg's compressor
// and bitmap files in each header form, from pixels the tests choose.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace picture_files {

struct Rgb {
    BYTE red;
    BYTE green;
    BYTE blue;
    bool operator==(const Rgb&) const = default;
};

using PixelSource = std::function<Rgb(int x, int y)>;

// A baseline JFIF file, luminance sampled 2×2 as in the globe frames.
std::vector<BYTE> EncodeJpeg(int width, int height, const PixelSource& pixel, int quality = 90);
std::vector<BYTE> SolidJpeg(int width, int height, Rgb colour);
// Pseudo-random pixels, the same for the same seed.
std::vector<BYTE> NoiseJpeg(int width, int height, unsigned seed);

// The twenty static colours at 0-9 and 246-255, and in between a colour
// cube and greys that match neither black nor white.
std::vector<PALETTEENTRY> TestPalette();
HPALETTE CreateTestPalette(const std::vector<PALETTEENTRY>& entries);

// An 8-bit bitmap of indices given top row first; `rle` encodes it as
// BI_RLE8 runs instead of plain rows.
struct IndexedPicture {
    int width;
    int height;
    std::vector<BYTE> indices;  // width × height, top row first
    std::vector<PALETTEENTRY> colours;
};
// The DIB: BITMAPINFOHEADER, colour table, pixels.
std::vector<BYTE> PackedDib(const IndexedPicture& picture, bool rle);
// The same with the 14-byte file header in front.
std::vector<BYTE> BitmapFile(const IndexedPicture& picture, bool rle = false);
// The older form: a 12-byte header and a table of (blue, green, red) triples.
std::vector<BYTE> CoreBitmapFile(const IndexedPicture& picture);
IndexedPicture StripedPicture(int width, int height);

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes);

}  // namespace picture_files
