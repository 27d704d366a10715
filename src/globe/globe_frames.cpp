#include "globe/globe_frames.h"

#include <cstdio>

const GlobeFrames::Kept* GlobeFrames::Find(int index) const {
    if (index < 0 || size_t(index) >= m_pictures.size()) return nullptr;
    for (const Kept& kept : m_pictures[size_t(index)])
        if (kept.before.empty() || kept.before == DitherErrorRow) return &kept;
    return nullptr;
}

DibImage GlobeFrames::Picture(int index, HPALETTE palette) {
    if (index < 0 || size_t(index) >= m_pictures.size()) return DibImage();
    if (const Kept* kept = Find(index)) {
        if (!kept->before.empty()) DitherErrorRow = kept->after;
        return kept->picture;
    }
    char name[32];
    std::snprintf(name, sizeof name, "globe%02d", index);
    Kept decoded;
    decoded.before = DitherErrorRow;
    decoded.picture.LoadJpeg(name, palette, PictureLayout::Canvas);
    if (decoded.picture.IsEmpty()) return decoded.picture;
    if (decoded.picture.Header()->biBitCount == 8)
        decoded.after = DitherErrorRow;
    else
        decoded.before.clear();
    std::vector<Kept>& variants = m_pictures[size_t(index)];
    if (variants.size() < kKeptPerPicture) variants.push_back(decoded);
    return decoded.picture;
}

bool GlobeFrames::Holds(int index) const { return Find(index) != nullptr; }
