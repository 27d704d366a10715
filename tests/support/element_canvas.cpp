/*
 * Draws into a memory bitmap and reads it back pixel by pixel. The constructor paints the whole
 * bitmap in the fill colour, which ChangedBounds later takes to mean untouched.
 */
#include "support/element_canvas.h"

#include <algorithm>

#include <sstream>

#include "platform/display.h"
#include "platform/windows.h"

ElementCanvas::ElementCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height), m_fill(fill) {
    // Comes before the bitmap is made, which takes its colour depth from the screen.
    platform::display::Configure(0, 0, 24);
    HDC screen = GetDC(nullptr);
    m_dc.Attach(CreateCompatibleDC(screen));
    m_bitmap.Attach(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(nullptr, screen);
    m_savedBitmap = m_dc.SelectObject(&m_bitmap);
    CBrush brush(fill);
    const RECT all{0, 0, width, height};
    m_dc.FillRect(&all, &brush);
}

ElementCanvas::~ElementCanvas() {
    // A bitmap still selected into a device context cannot be deleted, so the earlier one goes
    // back before the members are destroyed.
    if (m_savedBitmap) m_dc.SelectObject(m_savedBitmap);
}

COLORREF ElementCanvas::Pixel(int x, int y) const { return GetPixel(m_dc.GetSafeHdc(), x, y); }

RECT ElementCanvas::ChangedBounds() const {
    // Starts inside out, so that the first changed pixel sets all four edges: (3, 5) alone gives
    // {3, 5, 4, 6}.
    RECT bounds{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (Pixel(x, y) == m_fill) continue;
            bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                      std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
        }
    }
    return bounds.right > bounds.left ? bounds : RECT{};
}

bool ElementCanvas::IsFilled(const RECT& rect, COLORREF colour) const {
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (Pixel(x, y) != colour) return false;
    return true;
}

std::string ElementCanvas::FirstDifference(const ElementCanvas& other) const {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (Pixel(x, y) == other.Pixel(x, y)) continue;
            std::ostringstream out;
            // A COLORREF keeps red in its low byte: pure red prints as ff, pure blue as ff0000.
            out << "(" << x << ", " << y << "): " << std::hex << Pixel(x, y) << " instead of "
                << other.Pixel(x, y);
            return out.str();
        }
    }
    return "";
}

