/*
 * Reads whole files into byte vectors and takes them apart. ParseBitmap reads the header fields
 * with the little-endian getters, then the colour table, then the pixels, and hands a run-length
 * stream to DecodeRle8; both paths end in one palette index per pixel, top row first. A malformed
 * bitmap yields no value and a reason through Fail, while the integer getters throw when asked to
 * read past the end.
 */
#include "asset_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace assets {
namespace {

Bytes ReadFile(const std::string& path) {
    // A file that cannot be opened gives an iterator already at its end, hence an empty result and
    // no error.
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// nullopt_t converts to any optional, so functions with different result types can record the
// reason and return in one statement.
std::nullopt_t Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

constexpr int kFileHeaderSize = 14;

}  // namespace

Bytes ReadResource(const std::string& relative) {
    return ReadFile(std::string(QUORVANE_RESOURCES_DIR) + "/" + relative);
}

Bytes ReadTestData(const std::string& relative) {
    return ReadFile(std::string(QUORVANE_ASSET_TEST_DATA_DIR) + "/" + relative);
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::uint16_t Uint16At(const Bytes& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::int16_t Int16At(const Bytes& bytes, std::size_t offset) {
    return static_cast<std::int16_t>(Uint16At(bytes, offset));
}

std::uint32_t Uint32At(const Bytes& bytes, std::size_t offset) {
    // The high half is made unsigned before the shift; as a promoted int, a half of 0x8000 or more
    // would not fit.
    return Uint16At(bytes, offset) | static_cast<std::uint32_t>(Uint16At(bytes, offset + 2)) << 16;
}

std::int32_t Int32At(const Bytes& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(Uint32At(bytes, offset));
}

std::string CStringAt(const Bytes& bytes, std::size_t& offset) {
    std::string text;
    while (offset < bytes.size() && bytes[offset] != 0) text += static_cast<char>(bytes[offset++]);
    // Steps over the NUL; when there is none, the offset ends one past the size.
    ++offset;
    return text;
}

// Rows arrive bottom first, are collected in that order and flipped at the end. The row and column
// counters let each run and line end be checked against the given size, so every finished row has
// exactly width pixels, which the flip relies on.
std::optional<std::vector<std::uint8_t>> DecodeRle8(const Bytes& stream, int width, int height,
                                                    std::string* error) {
    std::vector<std::uint8_t> bottomUp;
    bottomUp.reserve(static_cast<std::size_t>(width) * height);
    std::size_t at = 0;
    int row = 0;
    int column = 0;
    // No stream byte can be -1, so that value marks the end.
    auto byte = [&]() -> int { return at < stream.size() ? stream[at++] : -1; };
    while (true) {
        const int count = byte();
        const int value = byte();
        if (count < 0 || value < 0) return Fail(error, "stream ends without end-of-bitmap");
        // A nonzero count repeats the value: 3, 7 stores 7, 7, 7. A zero count makes the value an
        // escape or the length of a literal run.
        if (count > 0) {
            if (column + count > width) return Fail(error, "run passes the row's end");
            bottomUp.insert(bottomUp.end(), count, static_cast<std::uint8_t>(value));
            column += count;
        } else if (value == 0 || value == 1) {
            if (column != width) return Fail(error, "row ends short");
            ++row;
            column = 0;
            const bool last = row == height;
            // With height 2, the first row must end in 0, 0 and the second in 0, 1.
            if (value == 1 && !last) return Fail(error, "end-of-bitmap before the last row");
            if (value == 0 && last) return Fail(error, "last row ends with end-of-line");
            if (value == 1) break;
        } else if (value == 2) {
            return Fail(error, "delta escape");
        } else {
            if (value < 3) return Fail(error, "absolute run shorter than 3");
            if (column + value > width) return Fail(error, "absolute run passes the row's end");
            for (int i = 0; i < value; ++i) {
                const int pixel = byte();
                if (pixel < 0) return Fail(error, "absolute run cut short");
                bottomUp.push_back(static_cast<std::uint8_t>(pixel));
            }
            column += value;
            // Literal runs fill whole pairs: five pixels are followed by one zero byte, which is
            // not a pixel.
            if (value % 2 && byte() != 0) return Fail(error, "absolute run not padded");
        }
    }
    if (at != stream.size()) return Fail(error, "bytes after end-of-bitmap");
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>(y) * width, width,
                    topDown.begin() + static_cast<long>(height - 1 - y) * width);
    return topDown;
}

std::optional<Bitmap> ParseBitmap(const Bytes& file, std::string* error) {
    constexpr std::size_t kInfo = kFileHeaderSize;
    // These 54 bytes cover the file header and a 40-byte info header, so the fixed fields read
    // below are all in range.
    if (file.size() < kInfo + 40 || file[0] != 'B' || file[1] != 'M')
        return Fail(error, "not a bitmap file");
    Bitmap bitmap;
    bitmap.fileSize = Uint32At(file, 2);
    bitmap.pixelOffset = Uint32At(file, 10);
    bitmap.headerSize = Uint32At(file, kInfo);
    bitmap.width = Int32At(file, kInfo + 4);
    bitmap.height = Int32At(file, kInfo + 8);
    bitmap.planes = Uint16At(file, kInfo + 12);
    bitmap.bitsPerPixel = Uint16At(file, kInfo + 14);
    bitmap.compression = Uint32At(file, kInfo + 16);
    bitmap.imageSize = Uint32At(file, kInfo + 20);
    bitmap.coloursUsed = Uint32At(file, kInfo + 32);
    const std::size_t table = kInfo + bitmap.headerSize;
    if (bitmap.bitsPerPixel != 8 || bitmap.width <= 0 || bitmap.height <= 0 ||
        table + 4 * bitmap.coloursUsed > file.size())
        return Fail(error, "not an 8-bit bitmap with a colour table");
    for (std::uint32_t i = 0; i < bitmap.coloursUsed; ++i) {
        const std::size_t entry = table + 4 * i;
        // The file stores an entry as blue, green, red and a fourth byte that is skipped.
        bitmap.colourTable.push_back({file[entry + 2], file[entry + 1], file[entry]});
    }
    const std::size_t pixels = table + 4 * bitmap.coloursUsed;
    if (pixels + bitmap.imageSize > file.size()) return Fail(error, "pixel data cut short");
    bitmap.pixelData.assign(file.begin() + static_cast<long>(pixels),
                            file.begin() + static_cast<long>(pixels + bitmap.imageSize));
    if (bitmap.compression == 1) {
        auto decoded = DecodeRle8(bitmap.pixelData, bitmap.width, bitmap.height, error);
        if (!decoded) return std::nullopt;
        bitmap.indices = std::move(*decoded);
        return bitmap;
    }
    // Rows are padded to whole 4-byte units: width 5 gives (40 + 31) / 32 * 4 = 8 bytes.
    const std::size_t rowSize = (static_cast<std::size_t>(bitmap.width) * 8 + 31) / 32 * 4;
    if (bitmap.compression != 0 || bitmap.imageSize != rowSize * bitmap.height)
        return Fail(error, "uncompressed rows of the wrong size");
    // Takes the stored rows from last to first, and only width bytes of each, which leaves the
    // padding out.
    for (int y = bitmap.height - 1; y >= 0; --y)
        bitmap.indices.insert(bitmap.indices.end(), bitmap.pixelData.begin() + static_cast<long>(y * rowSize),
                              bitmap.pixelData.begin() + static_cast<long>(y * rowSize + bitmap.width));
    return bitmap;
}

}  // namespace assets
