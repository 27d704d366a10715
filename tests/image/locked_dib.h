// A decoded DIB block held for a test: locked while the test reads it and
// freed afterwards, with its rows counted from the top of the picture.
#pragma once

#include "image/dib.h"

class LockedDib {
public:
    explicit LockedDib(HGLOBAL block)
        : m_block(block), m_header(block ? static_cast<BITMAPINFOHEADER*>(GlobalLock(block)) : nullptr) {}
    ~LockedDib() {
        if (!m_block) return;
        GlobalUnlock(m_block);
        GlobalFree(m_block);
    }
    LockedDib(const LockedDib&) = delete;
    LockedDib& operator=(const LockedDib&) = delete;

    explicit operator bool() const { return m_header != nullptr; }
    const BITMAPINFOHEADER& Header() const { return *m_header; }
    int Width() const { return m_header->biWidth; }
    int Height() const { return m_header->biHeight; }
    size_t RowSize() const { return size_t(DibRowSize(m_header->biWidth, m_header->biBitCount)); }
    // Row y of the picture, 0 being its top row.
    const BYTE* Row(int y) const { return DibBits(m_header) + size_t(Height() - 1 - y) * RowSize(); }
    const RGBQUAD* Colours() const { return reinterpret_cast<const RGBQUAD*>(m_header + 1); }

private:
    HGLOBAL m_block;
    BITMAPINFOHEADER* m_header;
};
