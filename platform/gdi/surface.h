// Inside the platform: the pixel surfaces that device contexts draw on, and
// the hooks USER uses to give a window its own drawing surface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/pixel_memory.h"
#include "platform/types.h"

namespace platform::gdi {

using PixelRows = std::vector<uint32_t, PixelMemory<uint32_t>>;

// RGB32 pixels, 0x00RRGGBB, row-major, top row first. Every write reaches
// the pixels through Row or Pixels, so the surface knows whether it is
// still as it was made: black.
struct Surface {
    int width = 0;
    int height = 0;

    // A rectangle whose pixels are kept elsewhere too, row after row, in
    // memory of the surface's own source (a stretch's result kept for the
    // next time it is asked for): a window system that reads that memory in
    // place may show the rectangle from there. Drawing on the surface
    // forgets it. A kept result recalled into a window is named, not copied:
    // its pixels are then only there until the surface is next read or drawn
    // on, so a step that only shows them copies nothing.
    struct Duplicate {
        RECT area;
        std::shared_ptr<const PixelRows> rows;
        bool onlyThere = false;
        // The rows are written again once nothing else holds them (a
        // result not kept, made aside): a window system that reads them
        // after their put holds them until it has.
        bool reused = false;
    };
    std::optional<Duplicate> duplicate;

    Surface() = default;
    Surface(int w, int h, PixelMemory<uint32_t> memory = {})
        : width(w), height(h), m_pixels(size_t(w) * size_t(h), std::move(memory)) {}
    uint32_t* Row(int y) {
        m_written = true;
        return m_pixels.data() + size_t(y) * size_t(width);
    }
    const uint32_t* Row(int y) const { return m_pixels.data() + size_t(y) * size_t(width); }
    PixelRows& Pixels() {
        m_written = true;
        return m_pixels;
    }
    const PixelRows& Pixels() const { return m_pixels; }
    // Every pixel black, as the surface was made (its memory comes cleared):
    // nothing has been written to it, nor named as its duplicate. Drawing
    // black there changes nothing, and leaves fresh pages untouched.
    bool Blank() const { return !m_written && !duplicate; }

    // Every pixel in the surface's own rows: what reads them outside GDI's
    // drawing calls settles the surface first.
    void Settle() {
        if (!duplicate || !duplicate->onlyThere) return;
        const RECT& area = duplicate->area;
        const size_t width = size_t(area.right - area.left);
        for (int y = area.top; y < area.bottom; ++y)
            std::copy_n(duplicate->rows->data() + size_t(y - area.top) * width, width, Row(y) + area.left);
        duplicate->onlyThere = false;
    }
    // About to be drawn on: the duplicate may no longer be the rectangle's.
    // Pixels that are only there are copied in first, unless the drawing
    // writes over every one of them (`overwritten`, device pixels).
    void ForgetDuplicate(const RECT* overwritten = nullptr) {
        if (!duplicate) return;
        const RECT& area = duplicate->area;
        const bool drawnOver = overwritten && overwritten->left <= area.left && overwritten->top <= area.top &&
                               overwritten->right >= area.right && overwritten->bottom >= area.bottom;
        if (!drawnOver) Settle();
        duplicate.reset();
    }

private:
    PixelRows m_pixels;
    bool m_written = false;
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
