#include "image/dither.h"

#include <array>
#include <cstring>
#include <vector>

#include "image/palette_table.h"

namespace {

// A colour or an error as 16-bit lanes of one vector register: red, green,
// blue, and lanes that nothing reads. One instruction then does each step
// of the diffusion for all three components, and the compiler keeps the
// rows' carries and the constants in vector registers, leaving the general
// ones to the addresses.
using Lanes = int16_t __attribute__((vector_size(16)));
using UnsignedLanes = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(16)));
using Words = uint32_t __attribute__((vector_size(16)));
using Halves = uint64_t __attribute__((vector_size(16)));

constexpr Lanes kNoError = {};

// Where a colour's top four bits of red, green and blue land when CellOf
// gathers them: red in bits 0-3, green in 4-7, blue in 8-11.
constexpr unsigned GatheredCell(unsigned red, unsigned green, unsigned blue) {
    return (red >> 4) | (green >> 4) << 4 | (blue >> 4) << 8;
}

// Each look-up cell's palette colour and index, in the order CellOf
// gathers cells, made from the snapshot and the table they were made from.
std::array<uint64_t, kLookupTableSize> g_cellColours;  // as the low lanes
std::array<BYTE, kLookupTableSize> g_cellIndices;
std::array<PALETTEENTRY, kPaletteSize> g_cellsSnapshot;
std::array<BYTE, kLookupTableSize> g_cellsTable;
bool g_cellsMade = false;

// The errors passed down from row to row of the picture being diffused.
std::vector<Lanes> g_below;
int g_width = 0;

// The rows of indices being diffused, a fixed distance apart so that one
// register addresses them all; each is copied into its DIB row when done.
constexpr ptrdiff_t kIndexStride = kDitherWidestRow + 320;
constexpr int kWavefrontRows = 16;  // a power of two: the rows left over go as halves
BYTE g_indexRows[kWavefrontRows][kIndexStride];

// The next pixel's first byte rides along in the fourth lane; the last
// pixel of a row has no next pixel to read.
Lanes Sample(const BYTE* rgb) {
    uint32_t word;
    std::memcpy(&word, rgb, sizeof word);
    Bytes bytes = Bytes(Words{word});
    return Lanes(__builtin_shufflevector(bytes, Bytes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

Lanes LastSample(const BYTE* rgb) { return Lanes{rgb[0], rgb[1], rgb[2]}; }

// The red, green and blue lanes as one number, and back.
uint64_t LowLanes(Lanes lanes) { return Halves(lanes)[0]; }

Lanes FromLowLanes(uint64_t low) { return Lanes(Halves{low}); }

// The top four bits of the red, green and blue lanes, gathered by one
// multiplication into the top twelve bits. The other products land in
// bits 28-47, clear of each other and of the cell, so nothing carries in.
constexpr unsigned CellOf(uint64_t lanes) {
    constexpr uint64_t kTopNibbles = 0x00F000F000F0;
    constexpr uint64_t kGather = uint64_t(1) << 48 | uint64_t(1) << 36 | uint64_t(1) << 24;
    return unsigned(((lanes & kTopNibbles) * kGather) >> 52);
}
static_assert(CellOf(0x00F600340012) == GatheredCell(0x12, 0x34, 0xF6));
static_assert(CellOf(0xFFFF00FF00FF00FF) == GatheredCell(0xFF, 0xFF, 0xFF));

// Half of each lane's error, rounded toward zero.
Lanes HalfError(Lanes error) { return (error + Lanes(UnsignedLanes(error) >> 15)) >> 1; }

// One pixel: its palette index, and the error it passes right and down.
Lanes Diffuse(Lanes sample, Lanes fromAbove, Lanes fromLeft, BYTE& index) {
    Lanes value = sample + fromAbove + fromLeft;
    value = value < 0 ? 0 : value;
    value = value > 255 ? 255 : value;
    const unsigned cell = CellOf(LowLanes(value));
    index = g_cellIndices[cell];
    return HalfError(value - FromLowLanes(g_cellColours[cell]));
}

// `Rows` rows at once, as a wavefront: each row runs one pixel behind the
// row above it, so the error a pixel passes down is the one the row below
// takes at the next step, straight from its neighbour's carry. The rows'
// chains of errors do not wait for each other, and the processor overlaps
// them; the result is that of one row after the other. Everything lives in
// locals: an index written through a byte pointer could otherwise be any
// object, and every carry would be reloaded after it. The rows of samples
// and of indices lie fixed distances apart, so that one register walks
// each kind and the others stay free for the rows' work.
template <int Rows>
void RunWavefront(const BYTE* samples, Lanes* below, int width) {
    Lanes carry[Rows];
    for (Lanes& error : carry) error = kNoError;  // each row starts with no error from the left
    BYTE* const indices = g_indexRows[0];
    // Rows go from the bottom up so that each reads its upper neighbour's
    // carry before that neighbour moves on.
    auto pixel = [&](int row, int x, Lanes sample) {
        Lanes above = row == 0 ? below[x] : carry[row - 1];
        carry[row] = Diffuse(sample, above, carry[row], indices[row * kIndexStride + x]);
        if (row == Rows - 1) below[x] = carry[row];
    };
    auto rgb = [&](int row, int x) { return samples + row * kDitherSampleStride + 3 * x; };
    // Every row has a pixel at this step, none of them a row's last.
    auto fullStep = [&](int step) {
#pragma GCC unroll 16
        for (int row = Rows - 1; row >= 0; --row) pixel(row, step - row, Sample(rgb(row, step - row)));
    };
    // The steps where some rows have not started or have finished.
    auto edgeStep = [&](int step) {
        for (int row = Rows - 1; row >= 0; --row) {
            const int x = step - row;
            if (x < 0 || x >= width) continue;
            pixel(row, x, x == width - 1 ? LastSample(rgb(row, x)) : Sample(rgb(row, x)));
        }
    };
    const int steps = width + Rows - 1;
    int step = 0;
    for (; step < Rows - 1 && step < steps; ++step) edgeStep(step);
    for (; step < width - 1; ++step) fullStep(step);
    for (; step < steps; ++step) edgeStep(step);
}

// `Rows` rows into their DIB rows.
template <int Rows>
void DitherWavefront(const BYTE* samples, BYTE* indices, ptrdiff_t indexStride, Lanes* below, int width) {
    RunWavefront<Rows>(samples, below, width);
    for (int row = 0; row < Rows; ++row) std::memcpy(indices + row * indexStride, g_indexRows[row], size_t(width));
}

// Fewer than `Rows` rows, as wavefronts of halving heights.
template <int Rows>
void DitherRemainingRows(int count, const BYTE* samples, BYTE* indices, ptrdiff_t indexStride, Lanes* below,
                         int width) {
    if constexpr (Rows > 1) {
        constexpr int kHalf = Rows / 2;
        if (count >= kHalf) {
            DitherWavefront<kHalf>(samples, indices, indexStride, below, width);
            count -= kHalf;
            samples += kHalf * kDitherSampleStride;
            indices += kHalf * indexStride;
        }
        DitherRemainingRows<kHalf>(count, samples, indices, indexStride, below, width);
    }
}

}  // namespace

void PrepareDither(int width) {
    g_width = width;
    g_below.assign(size_t(width), kNoError);
    const BYTE* table = PaletteLookupTable();
    std::array<BYTE, kLookupTableSize> cells{};
    if (table) std::memcpy(cells.data(), table, cells.size());
    if (g_cellsMade && cells == g_cellsTable &&
        std::memcmp(PaletteSnapshot.data(), g_cellsSnapshot.data(), sizeof g_cellsSnapshot) == 0)
        return;
    for (unsigned red = 0; red < 256; red += 16)
        for (unsigned green = 0; green < 256; green += 16)
            for (unsigned blue = 0; blue < 256; blue += 16) {
                BYTE index = cells[size_t(PaletteLookupIndex(int(red), int(green), int(blue)))];
                const PALETTEENTRY& colour = PaletteSnapshot[index];
                const unsigned cell = GatheredCell(red, green, blue);
                g_cellIndices[cell] = index;
                g_cellColours[cell] = LowLanes(Lanes{colour.peRed, colour.peGreen, colour.peBlue});
            }
    g_cellsTable = cells;
    g_cellsSnapshot = PaletteSnapshot;
    g_cellsMade = true;
}

namespace {

// Declared before its definition: clang 14 takes `flatten` beside
// `target_clones` only on a function declared already.
void DiffuseRows(const BYTE* samples, BYTE* indices, ptrdiff_t indexStride, int count, int width);

// Built twice, once for processors with 256-bit vectors, whose instructions
// name a third register and widen bytes as they load them, picked at start.
// Called only from this file: clang 14 gives the picked function a name of
// its own, which callers in other files cannot reach.
__attribute__((target_clones("avx2", "default"), flatten))
void DiffuseRows(const BYTE* samples, BYTE* indices, ptrdiff_t indexStride, int count, int width) {
    int row = 0;
    for (; row + kWavefrontRows <= count; row += kWavefrontRows)
        DitherWavefront<kWavefrontRows>(samples + row * kDitherSampleStride, indices + row * indexStride, indexStride,
                                        g_below.data(), width);
    DitherRemainingRows<kWavefrontRows>(count - row, samples + row * kDitherSampleStride, indices + row * indexStride,
                                        indexStride, g_below.data(), width);
}

}  // namespace

void DitherRows(const BYTE* samples, BYTE* indices, ptrdiff_t indexStride, int count, int width) {
    if (width <= 0 || width > g_width) return;
    DiffuseRows(samples, indices, indexStride, count, width);
}
