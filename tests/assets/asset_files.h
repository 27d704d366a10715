// Reading the committed artwork and data files, and the few file forms
// the tests take apart: bitmap files (plain and run-length encoded) and
// the NUL-terminated records of the binary tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assets {

using Bytes = std::vector<std::uint8_t>;

// The file at a path relative to resources/; empty when it cannot be read.
Bytes ReadResource(const std::string& relative);
Bytes ReadTestData(const std::string& relative);
std::string AsText(const Bytes& bytes);

std::int16_t Int16At(const Bytes& bytes, std::size_t offset);
std::uint16_t Uint16At(const Bytes& bytes, std::size_t offset);
std::int32_t Int32At(const Bytes& bytes, std::size_t offset);
std::uint32_t Uint32At(const Bytes& bytes, std::size_t offset);

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

struct Bitmap {
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<Rgb> colourTable;
    Bytes pixelData;                   // as stored: rows or the RLE8 stream
    std::vector<std::uint8_t> indices; // decoded, top row first
};

// The bitmap file's fields, with its pixels decoded; nothing when the file
// is not a bitmap or its pixel data is malformed (then `error` says why).
std::optional<Bitmap> ParseBitmap(const Bytes& file, std::string* error = nullptr);

// Decodes a BI_RLE8 stream of the given size, insisting on the encoder's own
// rules: absolute runs of 3 or more padded to even length, an end-of-line
// after every row but the last, which ends with the end-of-bitmap.
std::optional<std::vector<std::uint8_t>> DecodeRle8(const Bytes& stream, int width, int height,
                                                    std::string* error);

// The NUL-terminated ANSI text at offset; offset moves past its NUL.
std::string CStringAt(const Bytes& bytes, std::size_t& offset);

}  // namespace assets
