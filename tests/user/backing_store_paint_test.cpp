// A window's surface painted into a backing store shows the same pixels the
// shared-memory put hands the X server (the surface's own), opaque, in the
// backing store of X11 (no alpha) as in Wayland's (premultiplied alpha).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/backing_store_paint.h"
#include "support/case_names.h"

namespace {

struct PaintCase {
    const char* name;
    QImage::Format store;
    QRect area;
};

class BackingStorePaintTest : public ::testing::TestWithParam<PaintCase> {};

// Pixels of every colour channel's extremes, their top byte clear as GDI
// leaves it.
platform::gdi::Surface Pattern(int width, int height) {
    platform::gdi::Surface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) surface.Row(y)[x] = uint32_t(x * 37 + y * 101) * 0x010203u & 0xFFFFFFu;
    return surface;
}

TEST_P(BackingStorePaintTest, ShowsTheSurfacesPixelsOpaqueAndBlackBeyondIt) {
    const PaintCase& c = GetParam();
    const platform::gdi::Surface surface = Pattern(40, 30);
    QImage store(48, 36, c.store);
    store.fill(qRgba(10, 20, 30, 0));
    {
        QPainter painter(&store);
        platform::qt::PaintSurface(painter, surface, c.area);
    }
    for (int y = 0; y < store.height(); ++y) {
        for (int x = 0; x < store.width(); ++x) {
            QRgb expected = qRgba(10, 20, 30, 0);
            if (c.area.contains(x, y))
                expected = x < surface.width && y < surface.height ? surface.Row(y)[x] | 0xFF000000u : qRgb(0, 0, 0);
            if (c.store == QImage::Format_RGB32) expected |= 0xFF000000u;
            ASSERT_EQ(store.pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, BackingStorePaintTest,
    ::testing::Values(PaintCase{"X11Whole", QImage::Format_RGB32, QRect(0, 0, 40, 30)},
                      PaintCase{"WaylandWhole", QImage::Format_ARGB32_Premultiplied, QRect(0, 0, 40, 30)},
                      PaintCase{"WaylandPart", QImage::Format_ARGB32_Premultiplied, QRect(7, 5, 11, 9)},
                      PaintCase{"WaylandBeyondTheSurface", QImage::Format_ARGB32_Premultiplied, QRect(30, 20, 18, 16)}),
    testing_support::ByCaseName());

}  // namespace
