#include "globe/globe_frames.h"

#include <cstdio>

DibImage GlobeFrames::Picture(int index, HPALETTE palette) {
    if (index < 0 || size_t(index) >= m_pictures.size()) return DibImage();
    DibImage& kept = m_pictures[size_t(index)];
    if (kept.IsEmpty()) {
        char name[32];
        std::snprintf(name, sizeof name, "globe%02d", index);
        kept.LoadJpeg(name, palette, PictureLayout::Canvas);
    }
    return kept;
}
