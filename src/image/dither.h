// The error diffusion of an 8-bit decode: each pixel takes its sample plus
// the errors passed from the left and from above, is mapped to the nearest
// palette index through the look-up table, and passes half of what remains
// to the right and half down. Each picture starts from no error at all, so
// its indices depend on its samples and the palette alone: decoded again,
// or kept and shown again, it is the same picture.
#pragma once

#include <cstddef>

#include "image/dib.h"
#include "platform/windows.h"

// The widest row the dither takes, and how far apart its rows of samples
// lie: a fixed distance lets one register address every row in flight.
constexpr int kDitherWidestRow = kLargestPictureSide;
constexpr ptrdiff_t kDitherSampleStride = 3 * kDitherWidestRow + 960;

// Starts a picture with rows of `width` pixels, at most kDitherWidestRow,
// with no error passed down to its first row; readies the palette colour
// of each look-up cell.
void PrepareDither(int width);
// Maps `count` rows of red, green, blue samples, top row first, each
// kDitherSampleStride bytes after the one before, onto palette indices,
// continuing from the errors of the picture's rows before. Each row of
// indices lies `indexStride` bytes after the one before.
void DitherRows(const BYTE* samples, BYTE* indices, ptrdiff_t indexStride, int count, int width);
