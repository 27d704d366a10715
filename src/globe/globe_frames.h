// The globe's pictures, each decoded the first time it is shown and kept:
// the animation turns through the same 32 pictures again and again, and
// decoding one costs more than all the rest of a step. They are kept as the
// canvas takes them: 32-bit pixels on a true-colour display, palette indices
// on a palette display (the error diffusion starts afresh with each picture,
// so its indices are what decoding it again gives).
#pragma once

#include <vector>

#include "image/dib_image.h"

class GlobeFrames {
public:
    explicit GlobeFrames(int count = 32) : m_pictures(size_t(count)) {}

    // Picture `index` ("globe%02d"), decoded unless kept (at 256 colours onto
    // `palette`, which is the same at every call); empty for an index
    // outside the pictures.
    DibImage Picture(int index, HPALETTE palette);

private:
    std::vector<DibImage> m_pictures;
};
