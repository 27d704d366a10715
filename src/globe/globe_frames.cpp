/*
 * Decodes the globe's pictures on demand and draws them in the form that suits the display.
 * GlobeFrames hands out copies of what it keeps, and the copies share one bitmap through the
 * shared pointer, which deletes it with its last owner. Draw follows whichever form Decode left in
 * the picture.
 */
#include "globe/globe_frames.h"

#include <cstdio>

#include "image/dib.h"

namespace {

// A bitmap of the screen's pixels holding `picture`; null when there is no
// memory for it.
HBITMAP BitmapOf(const DibImage& picture) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.GetWidth(), picture.GetHeight());
    if (memory && bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        picture.Draw(memory, 0, 0);
        // A bitmap can be selected into only one device context at a time, so it is released here
        // for Draw to select later.
        SelectObject(memory, previous);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

}  // namespace

GlobePicture GlobePicture::Decode(int index, HPALETTE palette) {
    char name[32];
    std::snprintf(name, sizeof name, "globe%02d", index);
    DibImage decoded;
    decoded.LoadJpeg(name, palette, PictureLayout::Canvas);
    GlobePicture picture;
    if (decoded.IsEmpty()) return picture;
    picture.m_width = decoded.GetWidth();
    picture.m_height = decoded.GetHeight();
    if (IsPaletteDisplay()) {
        picture.m_indices = decoded;
    } else if (HBITMAP bitmap = BitmapOf(decoded)) {
        picture.m_bitmap.reset(bitmap, DeleteObject);
    } else {
        // Drops the size as well, so that a failed picture is wholly empty.
        picture = GlobePicture();
    }
    return picture;
}

BOOL GlobePicture::Draw(HDC hdc, int x, int y) const {
    if (!m_bitmap) return m_indices.Draw(hdc, x, y);
    HDC memory = CreateCompatibleDC(hdc);
    if (!memory) return FALSE;
    HGDIOBJ previous = SelectObject(memory, m_bitmap.get());
    const BOOL drawn = BitBlt(hdc, x, y, m_width, m_height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    return drawn;
}

const void* GlobePicture::Storage() const {
    if (m_bitmap) return m_bitmap.get();
    return m_indices.Handle();
}

GlobePicture GlobeFrames::Picture(int index, HPALETTE palette) {
    if (index < 0 || size_t(index) >= m_pictures.size()) return GlobePicture();
    GlobePicture& kept = m_pictures[size_t(index)];
    // A picture that could not be decoded stays empty and is therefore tried again at the next
    // call.
    if (kept.IsEmpty()) kept = GlobePicture::Decode(index, palette);
    return kept;
}
