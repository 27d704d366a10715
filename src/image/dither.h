// The error diffusion of an 8-bit decode: each pixel takes its sample plus
// the errors passed from the left and from above, is mapped to the nearest
// palette index through the look-up table, and passes half of what remains
// to the right and half down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

// Readies the error row and the palette colour of each look-up cell for
// rows of `width` pixels.
void PrepareDither(int width);
// Maps `count` rows of red, green, blue samples, top row first, onto
// palette indices, continuing from the errors in DitherErrorRow. Each row
// of samples and of indices lies its stride (in bytes) after the one before.
void DitherRows(const BYTE* samples, ptrdiff_t sampleStride, BYTE* indices, ptrdiff_t indexStride, int count,
                int width);
