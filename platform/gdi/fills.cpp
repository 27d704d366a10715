// Filled areas: FillRect, FrameRect, PatBlt and Rectangle. Rectangles cover
// left..right-1 and top..bottom-1.
#include "platform/gdi/colour.h"
#include "platform/gdi/raster.h"

namespace platform::gdi {
namespace {

// FillRect, FrameRect and PatBlt look up the context, get a raster and a pixel value, move the
// rectangle to device coordinates and paint it. FillRect and FrameRect share PaintWithBrush and
// differ just in the paint function they pass. Rectangle hands DrawRectangle to DrawFigure
// instead, which supplies the box, pen and brush. For the first three, a valid context that yields
// no raster is still a success: nothing is drawn.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The band of the given thickness just inside the rectangle's edges.
void FillBorder(const Raster& raster, const RECT& box, int thickness, uint32_t pixel) {
    // The side bands leave out the rows of the top and bottom bands, so corners are not painted
    // twice: a 10×10 box at 0,0 with thickness 2 gets rows 0..1 and 8..9 whole, then columns 0..1
    // and 8..9 of rows 2..7.
    raster.Fill(RECT{box.left, box.top, box.right, box.top + thickness}, pixel);
    raster.Fill(RECT{box.left, box.bottom - thickness, box.right, box.bottom}, pixel);
    raster.Fill(RECT{box.left, box.top + thickness, box.left + thickness, box.bottom - thickness},
                pixel);
    raster.Fill(RECT{box.right - thickness, box.top + thickness, box.right, box.bottom - thickness},
                pixel);
}

void Invert(const Raster& raster, const RECT& rect) {
    // Pixels are written straight into the target's rows below, so the clip has to be applied
    // here.
    const RECT area = Intersection(rect, raster.Clip());
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = raster.Target().Row(y);
        for (int x = area.left; x < area.right; ++x) {
            // Flips the 24 colour bits and keeps the top byte: 0x123456 becomes 0xEDCBA9, and
            // inverting again restores it.
            row[x] ^= kWhite;
        }
    }
}

// FillRect and FrameRect: 0 for a bad context, rectangle or brush; a null
// brush paints nothing.
int PaintWithBrush(HDC dc, const RECT* rect, HBRUSH brush,
                   void (*paint)(const Raster& raster, const RECT& box, uint32_t pixel)) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr || rect == nullptr || LookupObject(brush) == nullptr) {
        return 0;
    }
    const auto raster = Raster::Of(*found);
    const auto pixel = BrushPixel(*found, brush);
    if (raster && pixel) {
        paint(*raster, ToDevice(*found, *rect), *pixel);
    }
    return 1;
}

// The outline in the pen's width just inside the box, the rest with the brush.
void DrawRectangle(const Figure& figure) {
    const RECT& box = figure.box;
    const int border = figure.pen ? figure.pen->width : 0;
    if (figure.brush) {
        // With a pen 2 wide, a box 0,0,10,10 is filled from 2,2 to 8,8; with no pen the brush
        // takes the whole box.
        figure.raster.Fill(RECT{box.left + border, box.top + border, box.right - border, box.bottom - border},
                           *figure.brush);
    }
    if (figure.pen) {
        FillBorder(figure.raster, box, border, figure.pen->pixel);
    }
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return PaintWithBrush(dc, rect, brush, [](const Raster& raster, const RECT& box, uint32_t pixel) {
        raster.Fill(box, pixel);
    });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    return PaintWithBrush(dc, rect, brush, [](const Raster& raster, const RECT& box, uint32_t pixel) {
        // FillBorder doesn't compare opposite edges: a box with top and bottom both 5 would still
        // get row 5 painted.
        if (!IsEmptyRect(box)) {
            FillBorder(raster, box, 1, pixel);
        }
    });
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return FALSE;
    }
    // Stays empty for DSTINVERT, which needs no colour, and for PATCOPY when the brush gives none;
    // that PATCOPY draws nothing and returns TRUE.
    std::optional<uint32_t> pixel;
    switch (rop) {
    case BLACKNESS:
        pixel = kBlack;
        break;
    case WHITENESS:
        pixel = kWhite;
        break;
    case PATCOPY:
        pixel = BrushPixel(*found, found->state.brush);
        break;
    case DSTINVERT:
        break;
    default:
        return FALSE;
    }
    const auto raster = Raster::Of(*found);
    if (!raster) {
        return TRUE;
    }
    const RECT area = ToDevice(*found, Normalised(x, y, x + width, y + height));
    if (rop == DSTINVERT) {
        Invert(*raster, area);
    } else if (pixel) {
        raster->Fill(area, *pixel);
    }
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return DrawFigure(dc, left, top, right, bottom, DrawRectangle);
}
