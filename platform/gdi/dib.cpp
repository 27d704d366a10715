// Device-independent bitmaps onto a context: StretchDIBits and
// SetDIBitsToDevice for bottom-up 8-bit (BI_RGB and BI_RLE8), 24-bit and
// 32-bit (BI_RGB) DIBs with RGB colour tables, copied with SRCCOPY.
// Stretching picks the nearest source pixel.
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <optional>

#include "platform/display.h"
#include "platform/gdi/colour.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/rle8.h"

namespace platform::gdi {
namespace {

constexpr LONG kLargestSide = 32767;
constexpr size_t kLargestDecodedPicture = size_t(1) << 24;

using DeviceColourTable = std::array<uint32_t, 256>;

// The header of a DIB this layer draws, checked.
struct DibFormat {
    int width;
    int height;
    int bitCount;
    DWORD compression;
    size_t stride;
    DWORD imageSize;

    static std::optional<DibFormat> Of(const BITMAPINFO* info) {
        if (info == nullptr || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
            return std::nullopt;
        }
        const BITMAPINFOHEADER& header = info->bmiHeader;
        const bool indexed = header.biBitCount == 8 &&
                             (header.biCompression == BI_RGB || header.biCompression == BI_RLE8);
        const bool trueColour = (header.biBitCount == 24 || header.biBitCount == 32) && header.biCompression == BI_RGB;
        if (!(indexed || trueColour) || header.biWidth < 1 || header.biWidth > kLargestSide ||
            header.biHeight < 1 || header.biHeight > kLargestSide) {
            return std::nullopt;
        }
        const size_t stride = (size_t(header.biWidth) * header.biBitCount + 31) / 32 * 4;
        return DibFormat{header.biWidth, header.biHeight, header.biBitCount, header.biCompression,
                         stride, header.biSizeImage};
    }
};

// The colour table as device pixels; entries past the colours used draw black.
DeviceColourTable DeviceColours(const BITMAPINFO& info) {
    const DWORD used = info.bmiHeader.biClrUsed;
    const size_t count = used == 0 || used > 256 ? 256 : used;
    const auto* table =
        reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(&info) + info.bmiHeader.biSize);
    DeviceColourTable colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        colours[i] = i < count ? DibPixel(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue)
                               : DibPixel(0, 0, 0);
    }
    return colours;
}

// The rows of a picture as device pixels; rows are counted from the top.
class RowSource {
public:
    RowSource(int width, int height) : width_(width), height_(height) {}
    virtual ~RowSource() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Fills pixels (and, for pictures that leave pixels unset, written) for
    // columns x0 .. x0 + count - 1 of the row.
    virtual void Read(int row, int x0, int count, uint32_t* pixels, uint8_t* written) const = 0;
    virtual bool SetsEveryPixel() const { return true; }

protected:
    int width_;
    int height_;
};

class PackedIndexRows : public RowSource {
public:
    PackedIndexRows(const DibFormat& format, int height, const BYTE* bits, const DeviceColourTable& colours)
        : RowSource(format.width, height), stride_(format.stride), bits_(bits), colours_(colours) {}

    void Read(int row, int x0, int count, uint32_t* pixels, uint8_t*) const override {
        const BYTE* indices = bits_ + size_t(height_ - 1 - row) * stride_ + size_t(x0);
        const uint32_t* colours = colours_.data();
        for (int i = 0; i < count; ++i) {
            pixels[i] = colours[indices[i]];
        }
    }

private:
    size_t stride_;
    const BYTE* bits_;
    const DeviceColourTable& colours_;
};

// The globe's every frame on a true-colour display. A pixel's blue, green
// and red bytes, read as a little-endian number, are its RGB32 value: one
// byte shuffle spreads four pixels' twelve bytes into four words. Where the
// processor has a byte shuffle instruction it does all of that at once.
#if defined(__x86_64__)
__attribute__((target_clones("ssse3", "default")))
#endif
void CopyExact(const BYTE* __restrict bgr, int count, uint32_t* __restrict pixels) {
    static_assert(std::endian::native == std::endian::little);
    using Bytes = uint8_t __attribute__((vector_size(16)));
    int i = 0;
    // Each step reads sixteen bytes for its twelve, so it stops while the
    // row still has them.
    for (; i + 6 <= count; i += 4, bgr += 12) {
        Bytes in;
        std::memcpy(&in, bgr, sizeof in);
        Bytes out = __builtin_shufflevector(in, Bytes{}, 0, 1, 2, 16, 3, 4, 5, 16, 6, 7, 8, 16, 9, 10, 11, 16);
        std::memcpy(pixels + i, &out, sizeof out);
    }
    for (; i < count; ++i, bgr += 3) pixels[i] = Rgb32(bgr[2], bgr[1], bgr[0]);
}

class TrueColourRows : public RowSource {
public:
    TrueColourRows(const DibFormat& format, int height, const BYTE* bits)
        : RowSource(format.width, height),
          stride_(format.stride),
          bits_(bits),
          exact_(!display::IsPaletteDevice()) {}

    void Read(int row, int x0, int count, uint32_t* pixels, uint8_t*) const override {
        const BYTE* bgr = bits_ + size_t(height_ - 1 - row) * stride_ + size_t(x0) * 3;
        if (exact_) {
            CopyExact(bgr, count, pixels);
        } else {
            for (int i = 0; i < count; ++i, bgr += 3) {
                pixels[i] = NearestSystemColour(bgr[2], bgr[1], bgr[0]);
            }
        }
    }

private:
    size_t stride_;
    const BYTE* bits_;
    bool exact_;
};

// A 32-bit pixel is blue, green, red and an unused byte: read as a
// little-endian number, a surface's own pixel once that byte is cleared.
// Pictures kept in the canvas's format are drawn this way, a copy a row,
// four pixels at a time.
void ClearUnusedBytes(const BYTE* bgrx, int count, uint32_t* pixels) {
    using Pixels = uint32_t __attribute__((vector_size(16)));
    constexpr int kLanes = int(sizeof(Pixels) / sizeof(uint32_t));
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        Pixels group;
        std::memcpy(&group, bgrx + 4 * i, sizeof group);
        group &= 0x00FFFFFF;
        std::memcpy(pixels + i, &group, sizeof group);
    }
    for (; i < count; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, bgrx + 4 * i, sizeof pixel);
        pixels[i] = pixel & 0x00FFFFFF;
    }
}

class Rgb32Rows : public RowSource {
public:
    Rgb32Rows(const DibFormat& format, int height, const BYTE* bits)
        : RowSource(format.width, height),
          stride_(format.stride),
          bits_(bits),
          exact_(!display::IsPaletteDevice()) {}

    void Read(int row, int x0, int count, uint32_t* pixels, uint8_t*) const override {
        static_assert(std::endian::native == std::endian::little);
        const BYTE* bgrx = bits_ + size_t(height_ - 1 - row) * stride_ + size_t(x0) * 4;
        if (exact_) {
            // A kept picture has long left the caches by its next turn, and
            // its rows lie bottom up, each before the last: the processor
            // finds no stream to fetch ahead, so the row that comes two
            // after this one is asked for while this one is copied.
            if (row + 2 < height_)
                for (size_t byte = 0; byte < size_t(count) * 4; byte += 64) __builtin_prefetch(bgrx - 2 * stride_ + byte);
            ClearUnusedBytes(bgrx, count, pixels);
        } else {
            for (int i = 0; i < count; ++i, bgrx += 4) pixels[i] = NearestSystemColour(bgrx[2], bgrx[1], bgrx[0]);
        }
    }

private:
    size_t stride_;
    const BYTE* bits_;
    bool exact_;
};

class DecodedRows : public RowSource {
public:
    DecodedRows(const IndexedImage& image, const DeviceColourTable& colours)
        : RowSource(image.width, image.height), image_(image), colours_(colours) {}

    void Read(int row, int x0, int count, uint32_t* pixels, uint8_t* written) const override {
        const size_t start = size_t(height_ - 1 - row) * size_t(width_) + size_t(x0);
        for (int i = 0; i < count; ++i) {
            pixels[i] = colours_[image_.indices[start + size_t(i)]];
            written[i] = image_.written[start + size_t(i)];
        }
    }
    bool SetsEveryPixel() const override { return false; }

private:
    const IndexedImage& image_;
    const DeviceColourTable& colours_;
};

// Nearest-neighbour mapping of destination pixels to source pixels along one axis.
struct AxisMap {
    int destStart;
    int destLength;
    int sourceStart;
    int sourceLength;

    int SourceOf(int dest) const {
        return sourceStart + int(int64_t(dest - destStart) * sourceLength / destLength);
    }
};

// Draws the source rectangle of the picture, stretched to the destination
// rectangle (device coordinates). Returns the number of picture rows within it.
int Draw(const DeviceContext& dc, const RowSource& source, const RECT& dest, const RECT& sourceRect) {
    const AxisMap columns{dest.left, dest.right - dest.left, sourceRect.left,
                          sourceRect.right - sourceRect.left};
    const AxisMap rows{dest.top, dest.bottom - dest.top, sourceRect.top, sourceRect.bottom - sourceRect.top};
    const int rowsInPicture = std::max(0, std::min<int>(sourceRect.bottom, source.Height()) -
                                              std::max<int>(sourceRect.top, 0));
    const auto raster = Raster::Of(dc);
    const RECT area = raster ? Intersection(dest, raster->Clip()) : RECT{};
    if (IsEmptyRect(area) || rowsInPicture == 0) {
        return rowsInPicture;
    }
    const int firstColumn = std::max(columns.SourceOf(area.left), 0);
    const int lastColumn = std::min(columns.SourceOf(area.right - 1), source.Width() - 1);
    if (firstColumn > lastColumn) {
        return rowsInPicture;
    }
    const int readCount = lastColumn - firstColumn + 1;
    // Unstretched columns of a picture that sets every pixel: rows go
    // straight into the surface. This is the globe's every frame.
    const bool direct = columns.destLength == columns.sourceLength && source.SetsEveryPixel() &&
                        columns.SourceOf(area.left) == firstColumn && readCount == area.right - area.left;
    if (direct) {
        for (int y = area.top; y < area.bottom; ++y) {
            const int row = rows.SourceOf(y);
            if (row >= 0 && row < source.Height())
                source.Read(row, firstColumn, readCount, raster->Target().Row(y) + area.left, nullptr);
        }
        return rowsInPicture;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(readCount));
    std::vector<uint8_t> written(pixels.size(), 1);
    std::vector<int> sourceColumn(size_t(area.right - area.left));
    for (int x = area.left; x < area.right; ++x) {
        sourceColumn[size_t(x - area.left)] = columns.SourceOf(x) - firstColumn;
    }
    int lastRow = -1;
    for (int y = area.top; y < area.bottom; ++y) {
        const int row = rows.SourceOf(y);
        if (row < 0 || row >= source.Height()) {
            continue;
        }
        if (row != lastRow) {
            source.Read(row, firstColumn, readCount, pixels.data(), written.data());
            lastRow = row;
        }
        uint32_t* target = raster->Target().Row(y) + area.left;
        for (size_t i = 0; i < sourceColumn.size(); ++i) {
            const int column = sourceColumn[i];
            if (column >= 0 && column < readCount && written[size_t(column)]) {
                target[i] = pixels[size_t(column)];
            }
        }
    }
    return rowsInPicture;
}

// Decodes an RLE8 stream, whose length is the header's image size, and draws it.
int DrawRle8(const DeviceContext& dc, const DibFormat& format, const BYTE* bits,
             const DeviceColourTable& colours, const RECT& dest, const RECT& sourceRect) {
    if (format.imageSize == 0 || size_t(format.width) * size_t(format.height) > kLargestDecodedPicture) {
        return 0;
    }
    try {
        const IndexedImage image = DecodeRle8(bits, format.imageSize, format.width, format.height);
        return Draw(dc, DecodedRows(image, colours), dest, sourceRect);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Draws the `height` rows of the picture held in bits (a band of the whole
// picture, for SetDIBitsToDevice).
int DrawDib(HDC dc, const void* bits, const BITMAPINFO* info, UINT usage, int height, const RECT& dest,
            const RECT& sourceRect) {
    const DeviceContext* found = LookupDC(dc);
    const auto format = DibFormat::Of(info);
    if (found == nullptr || !format || bits == nullptr || usage != DIB_RGB_COLORS || height <= 0) {
        return 0;
    }
    const BYTE* data = static_cast<const BYTE*>(bits);
    if (format->bitCount == 24) {
        return Draw(*found, TrueColourRows(*format, height, data), dest, sourceRect);
    }
    if (format->bitCount == 32) {
        return Draw(*found, Rgb32Rows(*format, height, data), dest, sourceRect);
    }
    const DeviceColourTable colours = DeviceColours(*info);
    if (format->compression == BI_RLE8) {
        return DrawRle8(*found, *format, data, colours, dest, sourceRect);
    }
    return Draw(*found, PackedIndexRows(*format, height, data, colours), dest, sourceRect);
}

// Rows of a bottom-up picture counted from its bottom edge, as callers give
// them, turned into rows counted from the top.
RECT FromBottomUp(int x, int yFromBottom, int width, int height, int pictureHeight) {
    return RECT{x, pictureHeight - (yFromBottom + height), x + width, pictureHeight - yFromBottom};
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr || info == nullptr || rop != SRCCOPY || destWidth <= 0 || destHeight <= 0 ||
        srcWidth <= 0 || srcHeight <= 0) {
        return 0;
    }
    const POINT origin = found->ToDevice(xDest, yDest);
    const RECT dest{origin.x, origin.y, origin.x + destWidth, origin.y + destHeight};
    const int height = info->bmiHeader.biHeight;
    // Only bottom-up pictures are drawn; turning rows of any other over
    // could overflow.
    if (height <= 0) return 0;
    return DrawDib(dc, bits, info, usage, height, dest, FromBottomUp(xSrc, ySrc, srcWidth, srcHeight, height));
}

// The bits hold scanLines rows of the picture from row startScan up (counted
// from the bottom); an RLE8 stream always holds the whole picture.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, int width, int height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT usage) {
    const DeviceContext* found = LookupDC(dc);
    if (found == nullptr || info == nullptr || width <= 0 || height <= 0) {
        return 0;
    }
    const bool whole = info->bmiHeader.biCompression == BI_RLE8;
    const int band = whole ? info->bmiHeader.biHeight : int(std::min<UINT>(scanLines, 32767));
    const int bandStart = whole ? 0 : int(std::min<UINT>(startScan, 32767));
    if (band <= 0) return 0;
    const POINT origin = found->ToDevice(xDest, yDest);
    const RECT dest{origin.x, origin.y, origin.x + width, origin.y + height};
    const int drawn =
        DrawDib(dc, bits, info, usage, band, dest, FromBottomUp(xSrc, ySrc - bandStart, width, height, band));
    return drawn > 0 ? band : 0;
}
