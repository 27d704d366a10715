// Ellipse: the pixels whose centres lie within the ellipse inscribed in the
// box left..right-1 × top..bottom-1. Those within the pen's width of the
// outside form the outline, drawn with the pen; the rest is the inside,
// filled with the brush.
#include <cmath>

#include "platform/gdi/raster.h"

namespace platform::gdi {
namespace {

struct Span {
    int left = 0;
    int right = -1;  // inclusive; an empty span has right < left
    bool IsEmpty() const { return right < left; }
};

class EllipseShape {
public:
    EllipseShape(int width, int height) : width_(width), height_(height) {}

    // Pixel (x, y) of the box is inside when, with X = 2x + 1 - width and
    // Y = 2y + 1 - height (twice its centre's offset from the box's centre),
    // X² · height² + Y² · width² <= width² · height².
    Span Row(int y) const {
        if (y < 0 || y >= height_) {
            return Span{};
        }
        const int64_t w2 = int64_t(width_) * width_;
        const int64_t h2 = int64_t(height_) * height_;
        const int64_t offsetY = 2 * int64_t(y) + 1 - height_;
        const int64_t room = w2 * (h2 - offsetY * offsetY);
        const auto fits = [&](int64_t offsetX) { return offsetX * offsetX * h2 <= room; };
        // Offsets X have the parity of width - 1; find the largest that fits.
        const int64_t parity = (width_ + 1) % 2;
        int64_t offsetX = int64_t(std::sqrt(double(std::max<int64_t>(room, 0)) / double(h2)));
        offsetX += 2;
        offsetX -= (offsetX - parity) % 2;
        while (offsetX >= parity && !fits(offsetX)) {
            offsetX -= 2;
        }
        if (offsetX < parity) {
            return Span{};
        }
        return Span{int((width_ - 1 - offsetX) / 2), int((width_ - 1 + offsetX) / 2)};
    }

    // The part of row y further than `depth` pixels from the outside, across
    // and up and down.
    Span Inside(int y, int depth) const {
        Span inside = Row(y);
        inside.left += depth;
        inside.right -= depth;
        for (const Span& neighbour : {Row(y - depth), Row(y + depth)}) {
            inside.left = std::max(inside.left, neighbour.left);
            inside.right = std::min(inside.right, neighbour.right);
            if (neighbour.IsEmpty()) {
                return Span{};
            }
        }
        return inside;
    }

private:
    int width_;
    int height_;
};

void FillSpan(const Raster& raster, int y, int left, int right, uint32_t pixel) {
    raster.Fill(RECT{left, y, right + 1, y + 1}, pixel);
}

void DrawEllipse(const Figure& figure) {
    const RECT& box = figure.box;
    const Raster& raster = figure.raster;
    const int depth = figure.pen ? figure.pen->width : 0;
    const EllipseShape shape(box.right - box.left, box.bottom - box.top);
    const int firstRow = std::max(box.top, raster.Clip().top) - box.top;
    const int endRow = std::min(box.bottom, raster.Clip().bottom) - box.top;
    for (int y = firstRow; y < endRow; ++y) {
        const Span row = shape.Row(y);
        if (row.IsEmpty()) {
            continue;
        }
        const Span inside = shape.Inside(y, depth);
        const int deviceY = box.top + y;
        if (inside.IsEmpty()) {
            if (figure.pen) {
                FillSpan(raster, deviceY, box.left + row.left, box.left + row.right, figure.pen->pixel);
            }
            continue;
        }
        if (figure.brush) {
            FillSpan(raster, deviceY, box.left + inside.left, box.left + inside.right, *figure.brush);
        }
        if (figure.pen) {
            FillSpan(raster, deviceY, box.left + row.left, box.left + inside.left - 1, figure.pen->pixel);
            FillSpan(raster, deviceY, box.left + inside.right + 1, box.left + row.right, figure.pen->pixel);
        }
    }
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return DrawFigure(dc, left, top, right, bottom, DrawEllipse);
}
