#include "platform/qt/backing_store_paint.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <algorithm>

namespace platform::qt {

void PaintSurface(QPainter& painter, const gdi::Surface& surface, const QRect& area) {
    const QRect bounds(0, 0, surface.width, surface.height);
    for (const QRect& part : QRegion(area).subtracted(bounds)) painter.fillRect(part, Qt::black);
    const QRect inside = area & bounds;
    if (inside.isEmpty()) return;
    QImage opaque(inside.size(), QImage::Format_RGB32);
    for (int y = 0; y < inside.height(); ++y) {
        const uint32_t* row = surface.Row(inside.top() + y) + inside.left();
        std::transform(row, row + inside.width(), reinterpret_cast<uint32_t*>(opaque.scanLine(y)),
                       [](uint32_t pixel) { return pixel | 0xFF000000u; });
    }
    painter.drawImage(inside.topLeft(), opaque);
}

}  // namespace platform::qt
