#include "image/jpeg_output.h"

#include <array>
#include <cstring>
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

// The samples of one batch of an 8-bit decode, and the row addresses the
// library fills.
std::vector<BYTE> g_samples;
std::array<BYTE*, kJpegRowBatch> g_rows;

// Each look-up cell's index with the palette colour of that index beside
// it, a table per field so that the dither reads each with one load.
struct PaletteCells {
    BYTE index[kLookupTableSize];
    BYTE red[kLookupTableSize];
    BYTE green[kLookupTableSize];
    BYTE blue[kLookupTableSize];
};
PaletteCells g_cells;

// Rows arrive top row first; a DIB stores the bottom row first.
BYTE* DibRow(int pictureRow) {
    return g_target.pixels + size_t(g_target.height - 1 - pictureRow) * g_target.rowSize;
}

BYTE* NextRow() { return DibRow(g_target.rowsWritten++); }

// At 24 bits the library writes each row into its place in the DIB.
BYTE* const* DibRowsToFill() {
    for (int i = 0; i < kJpegRowBatch && g_target.rowsWritten + i < g_target.height; ++i)
        g_rows[i] = DibRow(g_target.rowsWritten + i);
    return g_rows.data();
}

// At 8 bits it writes samples for the dither; the batch only ever grows.
BYTE* const* SampleRowsToFill() {
    const size_t sampleRowSize = size_t(g_target.width) * 3;
    g_samples.resize(sampleRowSize * kJpegRowBatch);
    for (int i = 0; i < kJpegRowBatch; ++i) g_rows[i] = g_samples.data() + sampleRowSize * i;
    return g_rows.data();
}

void ZeroRowPadding(BYTE* pixels, size_t rowSize, size_t padding, int height) {
    if (padding == 0) return;
    for (int y = 0; y < height; ++y) std::memset(pixels + rowSize * size_t(y + 1) - padding, 0, padding);
}

// Every pixel waits for the error of the one before it, and the clamp lies
// on that wait. Out-of-range values are rare, so they take a branch that is
// predicted past, and the common case costs no instruction on the wait.
int ClampSample(int value) {
    if (__builtin_expect(unsigned(value) > 255u, 0)) return value < 0 ? 0 : 255;
    return value;
}

// The error a pixel passes to the next one of its row.
struct DitherCarry {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// One step of the diffusion: the sample with the errors from the left and
// from above, clamped; its palette index; half the remaining error to the
// right and half down.
inline BYTE DitherPixel(const BYTE* sample, DitherError& below, DitherCarry& carry) {
    int red = ClampSample(sample[0] + below.red + carry.red);
    int green = ClampSample(sample[1] + below.green + carry.green);
    int blue = ClampSample(sample[2] + below.blue + carry.blue);
    unsigned cell = unsigned(PaletteLookupIndex(red, green, blue));
    carry = DitherCarry{(red - g_cells.red[cell]) / 2, (green - g_cells.green[cell]) / 2,
                        (blue - g_cells.blue[cell]) / 2};
    below = DitherError{int8_t(carry.red), int8_t(carry.green), int8_t(carry.blue)};
    return g_cells.index[cell];
}

}  // namespace

HGLOBAL CreateDib(int bits, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const uint64_t rowSize = DibRowSize(width, bits);
    const uint64_t usedRowBytes = (uint64_t(width) * bits + 7) / 8;
    const uint64_t colours = bits <= 8 ? uint64_t(1) << bits : 0;
    const uint64_t tableBytes = sizeof(RGBQUAD) * colours;
    const uint64_t pixelBytes = rowSize * uint64_t(height);
    const uint64_t total = sizeof(BITMAPINFOHEADER) + tableBytes + pixelBytes;
    if (total > std::numeric_limits<DWORD>::max()) return nullptr;
    // The decode writes every pixel, so only the table and the row padding
    // need clearing.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(total));
    if (!block) return nullptr;
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    *header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, WORD(bits), BI_RGB, DWORD(pixelBytes), 0,
                               0, DWORD(colours), 0};
    BYTE* table = reinterpret_cast<BYTE*>(header + 1);
    std::memset(table, 0, tableBytes);
    ZeroRowPadding(table + tableBytes, size_t(rowSize), size_t(rowSize - usedRowBytes), height);
    GlobalUnlock(block);
    return block;
}

JpegOutput JpegSelectOutput(int bits) {
    if (bits == kIndexedBits)
        return JpegOutput{false, JpegOutputBegin, JpegPutColourMap, SampleRowsToFill, JpegPutRows8, JpegOutputEnd};
    return JpegOutput{true, JpegOutputBegin, JpegPutColourMap, DibRowsToFill, JpegPutRows24, JpegOutputEnd};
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
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        BYTE* upper = NextRow();
        DitherRowPair(rows[i], upper, rows[i + 1], NextRow(), g_target.width);
    }
    if (i < count) DitherRow(rows[i], g_target.width, NextRow());
}

// The library has already written these rows in place, blue, green, red.
void JpegPutRows24(BYTE* const*, int count) { g_target.rowsWritten += count; }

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
        g_cells.index[cell] = index;
        g_cells.red[cell] = PaletteSnapshot[index].peRed;
        g_cells.green[cell] = PaletteSnapshot[index].peGreen;
        g_cells.blue[cell] = PaletteSnapshot[index].peBlue;
    }
}

void DitherRow(const BYTE* samples, int width, BYTE* indices) {
    DitherError* below = DitherErrorRow.data();
    DitherCarry carry;
    for (int x = 0; x < width; ++x) indices[x] = DitherPixel(samples + 3 * x, below[x], carry);
}

// Two rows at once, with the same result as one after the other: the lower
// row runs one pixel behind the upper, so each of its pixels finds the error
// the upper row has just left above it. The two rows' chains of carried
// errors do not wait for each other, so the processor overlaps them.
void DitherRowPair(const BYTE* upper, BYTE* upperIndices, const BYTE* lower, BYTE* lowerIndices, int width) {
    if (width <= 0) return;
    DitherError* below = DitherErrorRow.data();
    DitherCarry upperCarry, lowerCarry;
    upperIndices[0] = DitherPixel(upper, below[0], upperCarry);
    for (int x = 1; x < width; ++x) {
        upperIndices[x] = DitherPixel(upper + 3 * x, below[x], upperCarry);
        lowerIndices[x - 1] = DitherPixel(lower + 3 * (x - 1), below[x - 1], lowerCarry);
    }
    lowerIndices[width - 1] = DitherPixel(lower + 3 * (width - 1), below[width - 1], lowerCarry);
}
