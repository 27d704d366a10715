/*
 * Converts between screen pixels and Qt's logical pixels by one whole ratio, read afresh on each
 * call.
 */
#include "platform/qt/device_pixels.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace platform::qt {
namespace {

// C++ division drops the fraction towards zero, so negative coordinates need the correction: -3 /
// 2 gives -1, and the floor is -2.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && a < 0); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

}  // namespace

int DeviceRatio() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::max(1, static_cast<int>(std::lround(screen->devicePixelRatio()))) : 1;
}

QRect ToLogical(const RECT& device) {
    const int ratio = DeviceRatio();
    const int left = FloorDiv(device.left, ratio), top = FloorDiv(device.top, ratio);
    // Edges round outwards: at ratio 2, device 3 to 5 becomes left 1 and width 2, which covers 2
    // to 6.
    return QRect(left, top, CeilDiv(device.right, ratio) - left, CeilDiv(device.bottom, ratio) - top);
}

int ToLogicalLength(int device) { return FloorDiv(device, DeviceRatio()); }

RECT ToDevice(const QRect& logical) {
    const int ratio = DeviceRatio();
    // QRect's right() and bottom() name the last pixel inside, RECT's the first one outside.
    return {logical.left() * ratio, logical.top() * ratio, (logical.right() + 1) * ratio,
            (logical.bottom() + 1) * ratio};
}

// Qt made the position from a whole screen pixel divided by the ratio.
POINT ToDevice(QPointF logical) {
    const int ratio = DeviceRatio();
    return {static_cast<LONG>(std::lround(logical.x() * ratio)), static_cast<LONG>(std::lround(logical.y() * ratio))};
}

}  // namespace platform::qt
