// The program sees the screen's own pixels; Qt's widgets and events are in
// the desktop's logical pixels, which on a scaled desktop (QT_SCALE_FACTOR,
// Xft.dpi) are squares of several. These map between the two, for the
// primary screen the program's windows live on.
#pragma once

#include <QPointF>
#include <QRect>

#include "platform/types.h"

namespace platform::qt {

// Screen pixels across one logical pixel: Qt's device-pixel ratio, which
// the application keeps whole.
int DeviceRatio();

// A rectangle of screen pixels as the logical rectangle covering it.
QRect ToLogical(const RECT& device);
// A length of screen pixels as the whole logical pixels within it: a window
// of an odd width loses its last column rather than show one beyond it.
int ToLogicalLength(int device);
// A logical rectangle as the screen pixels it covers.
RECT ToDevice(const QRect& logical);
// An event's logical position as the screen pixel it came from.
POINT ToDevice(QPointF logical);

}  // namespace platform::qt
