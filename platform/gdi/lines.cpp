// Lines: MoveTo, LineTo and Polyline. A line is drawn by Bresenham's
// algorithm from its start up to, not including, its end point; the pen puts
// its square on every pixel of the line.
#include <cstdlib>
#include <utility>

#include "platform/gdi/raster.h"

namespace platform::gdi {
namespace {

// Whether the line lies wholly beyond one edge of the area the pen can reach.
bool MissesClip(const Raster& raster, POINT from, POINT to, int penWidth) {
    const RECT reach{raster.Clip().left - penWidth, raster.Clip().top - penWidth,
                     raster.Clip().right + penWidth, raster.Clip().bottom + penWidth};
    return (from.x < reach.left && to.x < reach.left) || (from.x >= reach.right && to.x >= reach.right) ||
           (from.y < reach.top && to.y < reach.top) || (from.y >= reach.bottom && to.y >= reach.bottom);
}

void DrawLine(const Raster& raster, POINT from, POINT to, const Stroke& stroke) {
    if (MissesClip(raster, from, to, stroke.width)) {
        return;
    }
    const int64_t dx = std::llabs(int64_t(to.x) - from.x);
    const int64_t dy = -std::llabs(int64_t(to.y) - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int64_t error = dx + dy;
    POINT at = from;
    while (at.x != to.x || at.y != to.y) {
        raster.Dab(at.x, at.y, stroke.width, stroke.pixel);
        const int64_t doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            at.y += stepY;
        }
    }
}

void DrawSegment(const DeviceContext& dc, POINT from, POINT to) {
    const auto raster = Raster::Of(dc);
    const auto stroke = PenStroke(dc);
    if (raster && stroke) {
        DrawLine(*raster, dc.ToDevice(from.x, from.y), dc.ToDevice(to.x, to.y), *stroke);
    }
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
    DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return FALSE;
    }
    const POINT previous = std::exchange(found->state.position, POINT{x, y});
    if (old != nullptr) {
        *old = previous;
    }
    return TRUE;
}

DWORD MoveTo(HDC dc, int x, int y) {
    POINT old{0, 0};
    MoveToEx(dc, x, y, &old);
    return DWORD(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return FALSE;
    }
    DrawSegment(*found, found->state.position, POINT{x, y});
    found->state.position = POINT{x, y};
    return TRUE;
}

// Each segment starts where the last one ended; only the final point stays
// undrawn. The current position is neither used nor moved.
BOOL Polyline(HDC dc, const POINT* points, int count) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr || points == nullptr || count < 2) {
        return FALSE;
    }
    for (int i = 1; i < count; ++i) {
        DrawSegment(*found, points[i - 1], points[i]);
    }
    return TRUE;
}
