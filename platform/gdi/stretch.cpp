// StretchBlt: a source rectangle drawn over a destination rectangle of
// another size. Each destination pixel finds its source along each axis on
// its own (a tap: a source pixel and how much of the next one it blends in),
// so rows and columns are worked out once and the pixels are two blends.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/raster.h"

namespace platform::gdi {
namespace {

constexpr uint32_t kWhole = 256;  // tap weights are in 256ths

// Destination pixel j of `to` pixels over `from` source pixels. Averaging,
// an enlarged pixel covers at most two source pixels and takes each in the
// share of its width it covers; otherwise it takes the source pixel under
// its centre.
struct Tap {
    int index;
    uint32_t weight;  // of source pixel index + 1

    static Tap Of(int64_t j, int64_t to, int64_t from, bool average) {
        if (!average || to < from) return Tap{int((2 * j + 1) * from / (2 * to)), 0};
        const int64_t index = j * from / to;
        const int64_t beyond = (j + 1) * from - (index + 1) * to;  // past the boundary, in 1/to
        return Tap{int(index), beyond > 0 ? uint32_t((beyond * kWhole + from / 2) / from) : 0};
    }
};

// c = a × (1 − w) + b × w, red and blue in one multiply, green in another.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = kWhole - weight;
    const uint32_t redBlue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t green = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight + 0x008000) >> 8) & 0x00FF00;
    return redBlue | green;
}

// One axis of the copy: the taps of the destination pixels [first, last)
// (device coordinates), moved onto the source surface and limited to it. The
// pixels whose source lies outside it form the two ends, which are left as
// they were.
class Axis {
public:
    Axis(int first, int last, int destOrigin, int destLength, int sourceOrigin, int sourceLength, int surfaceLength,
         bool average) {
        for (int position = first; position < last; ++position) {
            Tap tap = Tap::Of(position - destOrigin, destLength, sourceLength, average);
            tap.index += sourceOrigin;
            if (tap.index < 0) {
                ++first;
                continue;
            }
            if (tap.index >= surfaceLength) break;
            const bool lastPixel = tap.index + 1 >= surfaceLength;
            m_index.push_back(tap.index);
            m_next.push_back(lastPixel ? tap.index : tap.index + 1);
            m_weight.push_back(lastPixel ? 0 : tap.weight);
        }
        m_first = first;
    }

    int First() const { return m_first; }
    int Count() const { return int(m_index.size()); }
    int Index(int i) const { return m_index[size_t(i)]; }
    int Next(int i) const { return m_next[size_t(i)]; }
    uint32_t Weight(int i) const { return m_weight[size_t(i)]; }

private:
    int m_first = 0;
    std::vector<int> m_index;
    std::vector<int> m_next;
    std::vector<uint32_t> m_weight;
};

void StretchArea(const Surface& source, const Axis& columns, const Axis& rows, Surface& dest) {
    if (columns.Count() == 0) return;
    const int spanFirst = columns.Index(0);
    const int spanLast = columns.Next(columns.Count() - 1);
    std::vector<uint32_t> blended(size_t(spanLast - spanFirst + 1));
    for (int r = 0; r < rows.Count(); ++r) {
        const uint32_t* line = source.Row(rows.Index(r));
        if (const uint32_t weight = rows.Weight(r)) {
            const uint32_t* lower = source.Row(rows.Next(r));
            for (int x = spanFirst; x <= spanLast; ++x) blended[size_t(x - spanFirst)] = Blend(line[x], lower[x], weight);
            line = blended.data() - spanFirst;
        }
        uint32_t* out = dest.Row(rows.First() + r) + columns.First();
        for (int c = 0; c < columns.Count(); ++c)
            out[c] = Blend(line[columns.Index(c)], line[columns.Next(c)], columns.Weight(c));
    }
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop) {
    const DeviceContext* to = LookupDC(dest);
    const DeviceContext* from = LookupDC(source);
    if (to == nullptr || from == nullptr || from->Target() == nullptr || rop != SRCCOPY || width <= 0 ||
        height <= 0 || srcWidth <= 0 || srcHeight <= 0) {
        return FALSE;
    }
    const auto raster = Raster::Of(*to);
    if (!raster) {
        return TRUE;
    }
    const POINT destOrigin = to->ToDevice(x, y);
    const POINT sourceOrigin = from->ToDevice(xSrc, ySrc);
    const RECT area = Intersection(RECT{destOrigin.x, destOrigin.y, destOrigin.x + width, destOrigin.y + height},
                                   raster->Clip());
    if (IsEmptyRect(area)) {
        return TRUE;
    }
    // A copy within one surface reads the pixels as they were before it.
    const Surface* pixels = from->Target();
    Surface before;
    if (pixels == &raster->Target()) {
        before = *pixels;
        pixels = &before;
    }
    const bool average = to->state.stretchMode == HALFTONE;
    const Axis columns(area.left, area.right, destOrigin.x, width, sourceOrigin.x, srcWidth, pixels->width, average);
    const Axis rows(area.top, area.bottom, destOrigin.y, height, sourceOrigin.y, srcHeight, pixels->height, average);
    StretchArea(*pixels, columns, rows, raster->Target());
    return TRUE;
}
