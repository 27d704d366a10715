// A small true-colour memory surface to draw elements into and read back.
#pragma once

#include <array>
#include <string>

#include "platform/afx/afxgdi.h"

class ElementCanvas {
public:
    ElementCanvas(int width, int height, COLORREF fill);
    ~ElementCanvas();
    ElementCanvas(const ElementCanvas&) = delete;
    ElementCanvas& operator=(const ElementCanvas&) = delete;

    CDC* dc() { return &m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    COLORREF Pixel(int x, int y) const;

    // The smallest rectangle holding every pixel drawn over the fill; empty
    // when nothing was.
    RECT ChangedBounds() const;
    // Every pixel of `rect` (right and bottom excluded) has the colour.
    bool IsFilled(const RECT& rect, COLORREF colour) const;

    // "" when both canvases hold the same picture, else the first pixel that
    // differs, for the failure message.
    std::string FirstDifference(const ElementCanvas& other) const;

private:
    int m_width;
    int m_height;
    COLORREF m_fill;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_savedBitmap = nullptr;
};

// A rectangle's left, top, right and bottom, for comparing and printing.
inline std::array<LONG, 4> Edges(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
