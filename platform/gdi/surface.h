// Inside the platform: the pixel surfaces that device contexts draw on, and
// the hooks USER uses to give a window its own drawing surface.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/pixel_memory.h"
#include "platform/types.h"

namespace platform::gdi {

using PixelRows = std::vector<uint32_t, PixelMemory<uint32_t>>;

// RGB32 pixels, 0x00RRGGBB, row-major, top row first.
struct Surface {
    int width = 0;
    int height = 0;
    PixelRows pixels;

    // A rectangle whose pixels are kept elsewhere too, row after row, in
    // memory of the surface's own source (a stretch's result kept for the
    // next time it is asked for): a window system that reads that memory in
    // place may show the rectangle from there. Drawing on the surface
    // forgets it.
    struct Duplicate {
        RECT area;
        std::shared_ptr<const PixelRows> rows;
    };
    std::optional<Duplicate> duplicate;

    Surface() = default;
    Surface(int w, int h, PixelMemory<uint32_t> memory = {})
        : width(w), height(h), pixels(size_t(w) * size_t(h), std::move(memory)) {}
    uint32_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const uint32_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
};

// A device context that draws on a surface owned by someone else (a window).
// The DC keeps the surface alive; DeleteDC releases it.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface);
// A context for the whole screen: it reports the display's capabilities and is
// compatible with memory DCs and bitmaps; drawing on it goes nowhere.
HDC CreateScreenDC();
// The surface a DC draws on (a memory DC: its selected bitmap's), or null.
Surface* SurfaceOf(HDC dc);

}  // namespace platform::gdi
