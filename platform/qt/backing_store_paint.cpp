#include "platform/qt/backing_store_paint.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <algorithm>

#include "platform/qt/device_pixels.h"

namespace platform::qt {

// The surface is in screen pixels and the painter in logical ones: the
// image carries the ratio, so each surface pixel lands on one screen pixel.
void PaintSurface(QPainter& painter, const gdi::Surface& surface, const QRect& area) {
    const QRect bounds = ToLogical(RECT{0, 0, surface.width, surface.height});
    for (const QRect& part : QRegion(area).subtracted(bounds)) painter.fillRect(part, Qt::black);
    const RECT covered = ToDevice(area & bounds);
    const QRect inside = QRect(covered.left, covered.top, covered.right - covered.left, covered.bottom - covered.top) &
                         QRect(0, 0, surface.width, surface.height);
    if (inside.isEmpty()) return;
    QImage opaque(inside.size(), QImage::Format_RGB32);
    for (int y = 0; y < inside.height(); ++y) {
        const uint32_t* row = surface.Row(inside.top() + y) + inside.left();
        std::transform(row, row + inside.width(), reinterpret_cast<uint32_t*>(opaque.scanLine(y)),
                       [](uint32_t pixel) { return pixel | 0xFF000000u; });
    }
    const int ratio = DeviceRatio();
    opaque.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(double(inside.left()) / ratio, double(inside.top()) / ratio), opaque);
}

}  // namespace platform::qt
