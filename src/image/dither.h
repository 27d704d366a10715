// The error diffusion of an 8-bit decode: each pixel takes its sample plus
// the errors passed from the left and from above, is mapped to the nearest
// palette index through the look-up table, and passes half of what remains
// to the right and half down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/dib.h"
#include "platform/windows.h"

// This row carries the errors passed down from row to row, and from the
// last row of one picture to the first row of the next. It is never
// cleared, and grows, with zero error, to the widest picture decoded.
struct DitherError {
    int8_t red;
    int8_t green;
    int8_t blue;
    bool operator==(const DitherError&) const = default;
};
extern std::vector<DitherError> DitherErrorRow;

// The widest row the dither takes, and how far apart its rows of samples
// lie: a fixed distance lets one register address every row in flight.
constexpr int kDitherWidestRow = kLargestPictureSide;
constexpr ptrdiff_t kDitherSampleStride = 3 * kDitherWidestRow + 960;

// Starts a picture with rows of `width` pixels, at most kDitherWidestRow:
// readies the error row, takes up its errors, and the palette colour of
// each look-up cell.
void PrepareDither(int width);
// Maps `count` rows of red, green, blue samples, top row first, each
// kDitherSampleStride bytes after the one before, onto palette indices,
// continuing from the errors of the rows before. Each row of indices lies
// `indexStride` bytes after the one before.
void DitherRows(const BYTE* samples, BYTE* indices, ptrdiff_t indexStride, int count, int width);
// Leaves the errors of the picture's last row in DitherErrorRow, for the
// next picture.
void FinishDither();
