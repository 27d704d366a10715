/*
 * Wraps a surface's 32-bit pixels in a QImage without copying them and has Qt encode them as PNG.
 */
#include "platform/qt/png_writer.h"

#include <QImage>

namespace platform::qt {

bool SavePng(const gdi::Surface& surface, const std::string& path) {
    QImage image(reinterpret_cast<const uchar*>(surface.Pixels().data()), surface.width, surface.height,
                 surface.width * 4, QImage::Format_RGB32);
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace platform::qt
