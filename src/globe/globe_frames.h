// The globe's pictures, each decoded the first time it is shown and kept:
// the animation turns through the same 32 pictures again and again, and
// decoding one costs more than all the rest of a step. They are kept as the
// canvas takes them: on a true-colour display as bitmaps of the canvas's
// own pixels, which GDI, copying one whole onto the canvas, only names
// there, so that a step copies no pixels and the canvas's enlargement onto
// the screen is known by that name; on a palette display as palette
// indices (the error diffusion starts afresh with each picture, so its
// indices are what decoding it again gives), drawn through the palette as
// it is realised then.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "image/dib_image.h"

class GlobePicture {
public:
    // Picture "globe%02d" of `index`, at 256 colours onto `palette`; empty
    // when there is none to decode.
    static GlobePicture Decode(int index, HPALETTE palette);

    bool IsEmpty() const { return !m_bitmap && m_indices.IsEmpty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Draws at (x, y) through the palette already realised in `hdc`.
    BOOL Draw(HDC hdc, int x, int y) const;
    // What holds the pixels (a bitmap, or the indices' memory), to tell
    // kept pictures apart; null when empty.
    const void* Storage() const;
    // On a palette display, the decoded indices; empty otherwise.
    const DibImage& Indices() const { return m_indices; }

private:
    std::shared_ptr<std::remove_pointer_t<HBITMAP>> m_bitmap;
    DibImage m_indices;
    int m_width = 0, m_height = 0;
};

class GlobeFrames {
public:
    explicit GlobeFrames(int count = 32) : m_pictures(size_t(count)) {}

    // Picture `index` ("globe%02d"), decoded unless kept (at 256 colours onto
    // `palette`, which is the same at every call); empty for an index
    // outside the pictures.
    GlobePicture Picture(int index, HPALETTE palette);

private:
    std::vector<GlobePicture> m_pictures;
};
