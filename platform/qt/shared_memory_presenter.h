// On X11, a full-screen window's pixels reach the display from shared memory
// that the X server reads in place. Through Qt's backing store every frame
// would be copied once more and pass through Qt's repaint machinery, which
// costs a program that animates all the time a third of its time when idle.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/pixel_memory.h"
#include "platform/gdi/surface.h"
#include "platform/types.h"

class QWidget;

namespace platform::qt {

class SharedMemoryPresenter {
public:
    // None unless the display is X11 with the shared-memory extension and
    // the widget's window takes pixels laid out as a surface's.
    static std::unique_ptr<SharedMemoryPresenter> Create(QWidget* widget);
    // The same for an X11 window of any program's, on Qt's display connection.
    static std::unique_ptr<SharedMemoryPresenter> CreateForWindow(uint32_t window);
    virtual ~SharedMemoryPresenter() = default;

    // Memory for a surface, shared with the X server.
    virtual std::shared_ptr<gdi::PixelSource> Memory() const = 0;
    // Whether the surface lives in that memory.
    bool Holds(const gdi::Surface& surface) const { return surface.pixels.get_allocator().source == Memory(); }
    // Shows that part of the surface in the window.
    virtual void Put(const gdi::Surface& surface, const RECT& area) = 0;
    // A copy of the surface in that memory, or null when there is none to spare.
    std::shared_ptr<gdi::Surface> CopyIntoMemory(const gdi::Surface& surface) const;
};

}  // namespace platform::qt
