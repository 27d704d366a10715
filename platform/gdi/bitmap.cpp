// Bitmaps and the calls that move pixels between surfaces: compatible and
// monochrome bitmaps, BitBlt, SetPixel and GetPixel.
#include <cstring>
#include <new>

#include "platform/display.h"
#include "platform/gdi/colour.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace platform::gdi {
namespace {

HBITMAP NewBitmap(int width, int height, int bitsPixel) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    try {
        return AddObject(Bitmap{std::make_shared<Surface>(width, height), bitsPixel});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Copies rows in the order that keeps an overlapping copy within one surface intact.
void CopyArea(const Surface& source, POINT from, Surface& dest, const RECT& area) {
    const size_t count = size_t(area.right - area.left) * sizeof(uint32_t);
    const int rows = area.bottom - area.top;
    const bool upwards = &source == &dest && from.y < area.top;
    for (int i = 0; i < rows; ++i) {
        const int row = upwards ? rows - 1 - i : i;
        std::memmove(dest.Row(area.top + row) + area.left, source.Row(from.y + row) + from.x, count);
    }
}

bool UsesSource(DWORD rop) { return rop == SRCCOPY; }

// The pixel a logical point names, when it lies within the surface and the clip.
struct PixelSpot {
    const DeviceContext& dc;
    Raster raster;
    POINT at;
};

std::optional<PixelSpot> SpotOf(HDC dc, int x, int y) {
    const DeviceContext* found = LookupDC(dc);
    const auto raster = found ? Raster::Of(*found) : std::nullopt;
    if (!raster) {
        return std::nullopt;
    }
    const POINT at = found->ToDevice(x, y);
    if (!raster->Contains(at.x, at.y)) {
        return std::nullopt;
    }
    return PixelSpot{*found, *raster, at};
}

}  // namespace
}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

// A memory context makes bitmaps like the one selected into it, so a new
// memory context, holding its 1×1 monochrome bitmap, makes monochrome ones.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return nullptr;
    }
    const bool monochrome = found->IsMonochrome();
    return NewBitmap(width, height, monochrome ? 1 : display::ColourBits());
}

// Pixels are copied as they are; the part of the area that lies outside the
// source surface is left as it was on the destination. A whole bitmap
// copied onto another is only named there (the destination's duplicate of
// the area, settled when it is next read or drawn on): a picture shown
// again and again, as the globe's are, is copied only when something needs
// its pixels in place, and whatever stretches the area can tell it by name.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc,
            DWORD rop) {
    if (!UsesSource(rop)) {
        return PatBlt(dest, x, y, width, height, rop);
    }
    const DeviceContext* to = LookupDC(dest);
    const DeviceContext* from = LookupDC(source);
    if (to == nullptr || from == nullptr || from->Source() == nullptr) {
        return FALSE;
    }
    const auto raster = Raster::AsItIs(*to);
    if (!raster) {
        return TRUE;
    }
    const Surface& sourceSurface = *from->Source();
    const POINT destOrigin = to->ToDevice(x, y);
    const POINT sourceOrigin = from->ToDevice(xSrc, ySrc);
    const int shiftX = destOrigin.x - sourceOrigin.x;
    const int shiftY = destOrigin.y - sourceOrigin.y;
    const RECT sourceInDest{shiftX, shiftY, shiftX + sourceSurface.width, shiftY + sourceSurface.height};
    const RECT area = Intersection(
        Intersection(RECT{destOrigin.x, destOrigin.y, destOrigin.x + width, destOrigin.y + height},
                     raster->Clip()),
        sourceInDest);
    if (IsEmptyRect(area)) {
        return TRUE;
    }
    Surface& target = raster->Target();
    target.ForgetDuplicate(&area);
    const bool wholeBitmap = to->kind == DcKind::Memory && &sourceSurface != &target && SameRect(area, sourceInDest);
    if (wholeBitmap) {
        if (auto lent = from->LentPixels()) {
            target.duplicate = Surface::Duplicate{area, std::move(lent), true};
            return TRUE;
        }
    }
    CopyArea(sourceSurface, POINT{area.left - shiftX, area.top - shiftY}, target, area);
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    const auto spot = SpotOf(dc, x, y);
    if (!spot) {
        return CLR_INVALID;
    }
    const uint32_t pixel = DevicePixel(spot->dc, colour);
    spot->raster.Plot(spot->at.x, spot->at.y, pixel);
    return ColourRefOf(pixel);
}

COLORREF GetPixel(HDC dc, int x, int y) {
    const auto spot = SpotOf(dc, x, y);
    return spot ? ColourRefOf(spot->raster.Target().Row(spot->at.y)[spot->at.x]) : CLR_INVALID;
}
