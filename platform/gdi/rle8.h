// Inside GDI: decoding of BI_RLE8 pixel data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gdi {

// A decoded RLE8 picture. Rows are kept as the DIB stores them, the bottom
// row first; `written` tells which pixels the stream set, since the others
// leave the destination as it was.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint8_t> written;

    IndexedImage(int w, int h)
        : width(w), height(h), indices(size_t(w) * size_t(h), 0), written(size_t(w) * size_t(h), 0) {}
};

// The standard encoding: pairs (count, index) repeat an index; a count of 0
// is an escape: 0 ends the line, 1 the bitmap, 2 moves by the next two bytes
// (right, up), and 3 or more copies that many indices, padded to a 16-bit
// boundary. Data that runs past a row, past the image or past the end of the
// stream is cut off there.
IndexedImage DecodeRle8(const uint8_t* stream, size_t size, int width, int height);

}  // namespace platform::gdi
