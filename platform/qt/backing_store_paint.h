// Where no presenter puts a window's surface on the screen itself (Wayland,
// any display but X11 with shared memory, and every window that shows
// controls), Qt's backing store holds what the window shows: the widget
// paints the surface into it.
#pragma once

#include "platform/gdi/surface.h"

class QPainter;
class QRect;

namespace platform::qt {

// Paints AREA (logical client coordinates) of SURFACE (screen pixels) in
// the same place, opaque:
// the surface's pixels leave their top byte clear, which a backing store
// that keeps alpha (Wayland's) would take for transparent. What lies
// beyond the surface is black.
void PaintSurface(QPainter& painter, const gdi::Surface& surface, const QRect& area);

}  // namespace platform::qt
