#include "image/jpeg_output.h"

#include <array>
#include <limits>

#include "image/dib.h"
#include "image/palette_table.h"

std::vector<DitherError> DitherErrorRow(640);

namespace {

constexpr int kIndexedBits = 8;

// The DIB of the decode in progress.
struct DecodeTarget {
    HGLOBAL block = nullptr;
    BITMAPINFOHEADER* header = nullptr;
    BYTE* pixels = nullptr;
    int rowsWritten = 0;
    size_t rowSize = 0;
    int width = 0;
    int height = 0;
};

DecodeTarget g_target;
HPALETTE g_decodePalette = nullptr;

// A look-up cell with the palette colour of its index beside it, so that
// the dither reads one table per pixel instead of two.
struct PaletteCell {
    BYTE index;
    BYTE red;
    BYTE green;
    BYTE blue;
};
std::array<PaletteCell, kLookupTableSize> g_cells;

// Rows arrive top row first; a DIB stores the bottom row first.
BYTE* NextRow() {
    return g_target.pixels + size_t(g_target.height - 1 - g_target.rowsWritten++) * g_target.rowSize;
}

int ClampSample(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

}  // namespace

HGLOBAL CreateDib(int bits, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    uint64_t rowSize = DibRowSize(width, bits);
    uint64_t colours = bits <= 8 ? uint64_t(1) << bits : 0;
    uint64_t pixelBytes = rowSize * uint64_t(height);
    uint64_t total = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * colours + pixelBytes;
    if (total > std::numeric_limits<DWORD>::max()) return nullptr;
    HGLOBAL block = GlobalAlloc(GHND, DWORD(total));
    if (!block) return nullptr;
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = WORD(bits);
    header->biCompression = BI_RGB;
    header->biSizeImage = DWORD(pixelBytes);
    header->biClrUsed = DWORD(colours);
    GlobalUnlock(block);
    return block;
}

JpegOutput JpegSelectOutput(int bits) {
    return JpegOutput{JpegOutputBegin, JpegPutColourMap, bits == kIndexedBits ? JpegPutRows8 : JpegPutRows24,
                      JpegOutputEnd};
}

void RecordDecodePalette(HPALETTE palette) { g_decodePalette = palette; }

void JpegOutputBegin(int width, int height, int bits) {
    HGLOBAL block = CreateDib(bits, width, height);
    if (!block) FatalAppExit(0, "");
    g_target.block = block;
    g_target.header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    g_target.pixels = const_cast<BYTE*>(DibBits(g_target.header));
    g_target.rowsWritten = 0;
    g_target.rowSize = size_t(DibRowSize(width, bits));
    g_target.width = width;
    g_target.height = height;
    if (bits <= kIndexedBits) {
        PrepareIndexedOutput(g_target.header, g_decodePalette);
        PrepareDither(width);
    }
}

void JpegPutColourMap() { FatalAppExit(0, "put_color_map() called when decompressing JPEG image.\n"); }

void JpegPutRows8(BYTE* const* rows, int count) {
    for (int i = 0; i < count; ++i) DitherRow(rows[i], g_target.width, NextRow());
}

void JpegPutRows24(BYTE* const* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const BYTE* sample = rows[i];
        BYTE* pixel = NextRow();
        for (int x = 0; x < g_target.width; ++x, sample += 3, pixel += 3) {
            pixel[0] = sample[2];
            pixel[1] = sample[1];
            pixel[2] = sample[0];
        }
    }
}

HGLOBAL JpegOutputEnd() {
    HGLOBAL block = g_target.block;
    if (block) GlobalUnlock(block);
    g_target = DecodeTarget{};
    return block;
}

void JpegAbandonOutput() {
    if (HGLOBAL block = JpegOutputEnd()) GlobalFree(block);
}

void PrepareDither(int width) {
    if (DitherErrorRow.size() < size_t(width)) DitherErrorRow.resize(size_t(width), DitherError{});
    const BYTE* table = PaletteLookupTable();
    for (int cell = 0; cell < kLookupTableSize; ++cell) {
        BYTE index = table[cell];
        const PALETTEENTRY& colour = PaletteSnapshot[index];
        g_cells[cell] = PaletteCell{index, colour.peRed, colour.peGreen, colour.peBlue};
    }
}

void DitherRow(const BYTE* samples, int width, BYTE* indices) {
    DitherError* below = DitherErrorRow.data();
    int carryRed = 0;
    int carryGreen = 0;
    int carryBlue = 0;
    for (int x = 0; x < width; ++x, samples += 3) {
        int red = ClampSample(samples[0] + below[x].red + carryRed);
        int green = ClampSample(samples[1] + below[x].green + carryGreen);
        int blue = ClampSample(samples[2] + below[x].blue + carryBlue);
        const PaletteCell cell = g_cells[PaletteLookupIndex(red, green, blue)];
        indices[x] = cell.index;
        carryRed = (red - cell.red) / 2;
        carryGreen = (green - cell.green) / 2;
        carryBlue = (blue - cell.blue) / 2;
        below[x] = DitherError{int8_t(carryRed), int8_t(carryGreen), int8_t(carryBlue)};
    }
}
