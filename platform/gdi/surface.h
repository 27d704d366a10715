// Inside the platform: the pixel surfaces that device contexts draw on, and
// the hooks USER uses to give a window its own drawing surface.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/pixel_memory.h"
#include "platform/types.h"

namespace platform::gdi {

// RGB32 pixels, 0x00RRGGBB, row-major, top row first.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t, PixelMemory<uint32_t>> pixels;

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
