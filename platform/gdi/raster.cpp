/*
 * Turns a device context into what drawing calls need: a raster limited to surface and clip, and
 * pen and brush colours as device pixels. DrawFigure gathers these with the box and hands them to
 * its callback. A null pen or brush becomes an empty optional.
 */
#include "platform/gdi/raster.h"

#include "platform/gdi/colour.h"
#include "platform/gdi/objects.h"

namespace platform::gdi {

namespace {

std::optional<Raster> RasterOn(const DeviceContext& dc, Surface* surface) {
    if (surface == nullptr) {
        return std::nullopt;
    }
    RECT clip{0, 0, surface->width, surface->height};
    if (dc.state.clip) {
        clip = Intersection(clip, *dc.state.clip);
    }
    // A clip beyond the surface leaves crossed edges: 120 to 150 on a surface 100 wide gives left
    // 120 and right 100, which counts as empty.
    if (IsEmptyRect(clip)) {
        return std::nullopt;
    }
    return Raster(*surface, clip);
}

}  // namespace

std::optional<Raster> Raster::Of(const DeviceContext& dc) { return RasterOn(dc, dc.Target()); }

std::optional<Raster> Raster::AsItIs(const DeviceContext& dc) { return RasterOn(dc, dc.TargetAsItIs()); }

void Raster::Fill(const RECT& rect, uint32_t pixel) const {
    const RECT area = Intersection(rect, clip_);
    // Filling with 0 is skipped while the surface reports itself blank.
    if (IsEmptyRect(area) || (pixel == 0 && surface_->Blank())) {
        return;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = surface_->Row(y);
        std::fill(row + area.left, row + area.right, pixel);
    }
}

BOOL DrawFigure(HDC dc, int left, int top, int right, int bottom, void (*draw)(const Figure&)) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr) {
        return FALSE;
    }
    const auto raster = Raster::Of(*found);
    // The box stays unclipped, so the callback gets the figure's full extent and the raster limits
    // the pixels.
    const RECT box = ToDevice(*found, Normalised(left, top, right, bottom));
    if (raster && !IsEmptyRect(box)) {
        draw(Figure{*raster, box, PenStroke(*found), BrushPixel(*found, found->state.brush)});
    }
    return TRUE;
}

std::optional<Stroke> PenStroke(const DeviceContext& dc) {
    const Pen* pen = Lookup<Pen>(dc.state.pen);
    if (pen == nullptr || pen->style == PS_NULL) {
        return std::nullopt;
    }
    return Stroke{pen->width, DevicePixel(dc, pen->colour)};
}

std::optional<uint32_t> BrushPixel(const DeviceContext& dc, HBRUSH brush) {
    const Brush* found = Lookup<Brush>(brush);
    if (found == nullptr || found->style == BS_NULL) {
        return std::nullopt;
    }
    return DevicePixel(dc, found->colour);
}

}  // namespace platform::gdi
