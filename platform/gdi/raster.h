// Inside GDI: where a drawing call may put pixels (the context's surface,
// limited to the surface and the clip rectangle) and the pen and brush it
// draws with, resolved to device pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/gdi/device_context.h"

namespace platform::gdi {

inline bool IsEmptyRect(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

inline RECT ToDevice(const DeviceContext& dc, const RECT& rect) {
    const POINT topLeft = dc.ToDevice(rect.left, rect.top);
    const POINT bottomRight = dc.ToDevice(rect.right, rect.bottom);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Left-to-right and top-to-bottom, as rectangle-drawing calls take their corners.
inline RECT Normalised(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

class Raster {
public:
    // Null when the context draws nowhere (the screen context) or its clip is empty.
    static std::optional<Raster> Of(const DeviceContext& dc);
    // The same over the surface as it is (DeviceContext::TargetAsItIs).
    static std::optional<Raster> AsItIs(const DeviceContext& dc);

    Raster(Surface& surface, const RECT& clip) : surface_(&surface), clip_(clip) {}

    Surface& Target() const { return *surface_; }
    const RECT& Clip() const { return clip_; }
    Raster LimitedTo(const RECT& rect) const { return Raster(*surface_, Intersection(clip_, rect)); }

    void Fill(const RECT& rect, uint32_t pixel) const;
    bool Contains(int x, int y) const {
        return x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom;
    }
    void Plot(int x, int y, uint32_t pixel) const {
        if (Contains(x, y)) {
            surface_->Row(y)[x] = pixel;
        }
    }
    // The size × size square a pen of that width covers at (x, y).
    void Dab(int x, int y, int size, uint32_t pixel) const {
        if (size == 1) {
            Plot(x, y, pixel);
        } else {
            const int left = x - size / 2;
            const int top = y - size / 2;
            Fill(RECT{left, top, left + size, top + size}, pixel);
        }
    }

private:
    Surface* surface_;
    RECT clip_;
};

struct Stroke {
    int width;
    uint32_t pixel;
};

// What Rectangle and Ellipse draw: a box (device coordinates, not empty) on a
// raster, outlined with the pen (if any) and filled with the brush (if any).
struct Figure {
    Raster raster;
    RECT box;
    std::optional<Stroke> pen;
    std::optional<uint32_t> brush;
};

// Runs `draw` for the figure of a context's box, when there is anything to
// draw on; FALSE only for a bad context.
BOOL DrawFigure(HDC dc, int left, int top, int right, int bottom, void (*draw)(const Figure&));

// The context's pen; none for the null pen.
std::optional<Stroke> PenStroke(const DeviceContext& dc);
// A brush's colour in the context; none for the null brush or a bad handle.
std::optional<uint32_t> BrushPixel(const DeviceContext& dc, HBRUSH brush);

}  // namespace platform::gdi
