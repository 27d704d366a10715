// How a window's pixels reach the screen, chosen per window by its host:
// through the widget's backing store (Qt paints), from X11 shared memory the
// X server reads in place, or whatever else a display asks for. The host
// tells its presenter only "this rectangle of this surface changed".
#pragma once

#include <memory>

#include "platform/gdi/pixel_memory.h"
#include "platform/gdi/surface.h"
#include "platform/types.h"

namespace platform::qt {

class Presenter {
public:
    virtual ~Presenter() = default;
    // Memory the window's surface is to live in, or null for the program's own.
    virtual std::shared_ptr<gdi::PixelSource> Memory() const { return nullptr; }
    // Whether the surface lives in that memory.
    bool Holds(const gdi::Surface& surface) const {
        return !Memory() || surface.Pixels().get_allocator().source == Memory();
    }
    // Shows that rectangle of the surface (client coordinates), settling the
    // surface unless it shows the rectangle from its duplicate.
    virtual void Present(gdi::Surface& surface, const RECT& area) = 0;
};

}  // namespace platform::qt
