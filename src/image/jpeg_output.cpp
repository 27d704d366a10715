#include "image/jpeg_output.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "image/dib.h"
#include "image/dither.h"
#include "image/palette_table.h"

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

// The samples of one batch of an 8-bit decode, laid out as the dither
// takes them; only the part of each row a picture uses is ever touched.
// The library writes a row that starts on a 16- or 32-byte boundary with
// stores that bypass the caches, and the dither reads each row straight
// after, then from memory: the decode took half as long again when the rows
// happened to lie on a boundary. So every row starts 8 bytes past one.
constexpr ptrdiff_t kPastTheBoundary = 8;
static_assert(kDitherSampleStride % 32 == 0, "every row lies as far past a boundary as the first");
alignas(64) BYTE g_samples[kPastTheBoundary + kDitherSampleStride * kJpegRowBatch];
// The row addresses the library fills.
std::array<BYTE*, kJpegRowBatch> g_rows;

// Rows arrive top row first; a DIB stores the bottom row first.
BYTE* DibRow(int pictureRow) {
    return g_target.pixels + size_t(g_target.height - 1 - pictureRow) * g_target.rowSize;
}


// At 24 and 32 bits the library writes each row into its place in the DIB.
BYTE* const* DibRowsToFill() {
    for (int i = 0; i < kJpegRowBatch && g_target.rowsWritten + i < g_target.height; ++i)
        g_rows[i] = DibRow(g_target.rowsWritten + i);
    return g_rows.data();
}

BYTE* SampleRow(int row) {
    return g_samples + kPastTheBoundary + kDitherSampleStride * row;
}

// At 8 bits it writes samples for the dither.
BYTE* const* SampleRowsToFill() {
    for (int i = 0; i < kJpegRowBatch; ++i) g_rows[i] = SampleRow(i);
    return g_rows.data();
}

void ZeroRowPadding(BYTE* pixels, size_t rowSize, size_t padding, int height) {
    if (padding == 0) return;
    for (int y = 0; y < height; ++y) std::memset(pixels + rowSize * size_t(y + 1) - padding, 0, padding);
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
        return JpegOutput{0, JpegOutputBegin, JpegPutColourMap, SampleRowsToFill, JpegPutRows8, JpegOutputEnd};
    return JpegOutput{bits / 8, JpegOutputBegin, JpegPutColourMap, DibRowsToFill, JpegPutRows24, JpegOutputEnd};
}

void RecordDecodePalette(HPALETTE palette) { g_decodePalette = palette; }

bool JpegOutputBegin(int width, int height, int bits) {
    HGLOBAL block = CreateDib(bits, width, height);
    if (!block) return false;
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
    return true;
}

void JpegPutColourMap() { FatalAppExit(0, "put_color_map() called when decompressing JPEG image.\n"); }

bool LaidOutForTheDither(BYTE* const* rows, int count) {
    for (int i = 1; i < count; ++i)
        if (rows[i] - rows[i - 1] != kDitherSampleStride) return false;
    return true;
}

// The library fills the rows SampleRowsToFill gives; rows from elsewhere
// are copied into them first.
void JpegPutRows8(BYTE* const* rows, int count) {
    for (int first = 0; first < count; first += kJpegRowBatch) {
        const int batch = std::min(kJpegRowBatch, count - first);
        const BYTE* samples = rows[first];
        if (!LaidOutForTheDither(rows + first, batch)) {
            for (int i = 0; i < batch; ++i) std::memcpy(SampleRow(i), rows[first + i], size_t(g_target.width) * 3);
            samples = SampleRow(0);
        }
        BYTE* indices = DibRow(g_target.rowsWritten);
        g_target.rowsWritten += batch;
        DitherRows(samples, indices, -ptrdiff_t(g_target.rowSize), batch, g_target.width);
    }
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

