// The globe's pictures, each decoded the first time it is shown and kept:
// the animation turns through the same 32 pictures again and again, and
// decoding one costs more than all the rest of a step. They are kept as the
// canvas takes them: 32-bit pixels on a true-colour display, palette indices
// on a palette display.
//
// The error diffusion of an 8-bit decode carries errors from the last row of
// one picture into the next, so a picture's indices depend on those decoded
// before it. A kept picture is therefore kept with the errors it started
// from and those it left: it is shown only where the errors are those it
// started from, and showing it leaves the errors its decode left. Every
// picture shown, and every decode after it, is then exactly what decoding
// each time gives. Turning steadily one way, the errors each picture starts
// from settle within a round; a turn the other way, or a change of
// direction, starts from others, so a few are kept of each picture.
#pragma once

#include <vector>

#include "image/dib_image.h"
#include "image/dither.h"

class GlobeFrames {
public:
    explicit GlobeFrames(int count = 32) : m_pictures(size_t(count)) {}

    // Picture `index` ("globe%02d"), decoded unless kept (at 256 colours onto
    // `palette`, which is the same at every call); empty for an index
    // outside the pictures.
    DibImage Picture(int index, HPALETTE palette);
    // Whether picture `index` is kept for the errors carried now.
    bool Holds(int index) const;

private:
    struct Kept {
        DibImage picture;
        std::vector<DitherError> before, after;  // at true colour, empty
    };
    // At most this many of one picture: turning forward, turning back, and
    // the first steps after a change of direction.
    static constexpr size_t kKeptPerPicture = 4;

    const Kept* Find(int index) const;

    std::vector<std::vector<Kept>> m_pictures;
};
