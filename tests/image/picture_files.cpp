/*
 * Builds test pictures in memory: JPEG files through libjpeg, and 8-bit bitmaps as packed DIBs or
 * whole files. An IndexedPicture keeps one index per pixel, top row first and unpadded; the row
 * writers turn it bottom-up, and header, colour table and rows are then joined in that order.
 * Noise comes from a seeded generator, so equal arguments give equal pixels on every run.
 */
#include "picture_files.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include <jpeglib.h>

namespace picture_files {
namespace {

// The order matters: TestPalette puts the first ten at indices 0-9 and the last ten at 246-255, so
// black is 0 and white is 255.
const PALETTEENTRY kStaticColours[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// Copies the bytes of the value as they lie in memory, so T must be a plain structure whose layout
// is exactly that of the file format.
template <typename T>
void Append(std::vector<BYTE>& bytes, const T& value) {
    const auto* raw = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

std::vector<BYTE> PlainRows(const IndexedPicture& picture) {
    // Rows are rounded up to a multiple of four bytes: a width of 13 takes 16, and the resize
    // below adds the three missing bytes as zeros.
    size_t rowSize = (size_t(picture.width) + 3) / 4 * 4;
    std::vector<BYTE> rows;
    for (int y = picture.height - 1; y >= 0; --y) {
        const BYTE* row = picture.indices.data() + size_t(y) * picture.width;
        rows.insert(rows.end(), row, row + picture.width);
        rows.resize(rows.size() + rowSize - size_t(picture.width));
    }
    return rows;
}

// Encoded runs only, each row closed by an end-of-line escape and the
// picture by the end-of-bitmap escape.
std::vector<BYTE> RunLengthRows(const IndexedPicture& picture) {
    std::vector<BYTE> runs;
    for (int y = picture.height - 1; y >= 0; --y) {
        const BYTE* row = picture.indices.data() + size_t(y) * picture.width;
        for (int x = 0; x < picture.width;) {
            // A run has at least one pixel, because a length of 0 would be read as an escape, and
            // at most 255, because the length is one byte. 300 equal pixels become runs of 255 and
            // 45.
            int length = 1;
            while (x + length < picture.width && length < 255 && row[x + length] == row[x]) ++length;
            runs.push_back(BYTE(length));
            runs.push_back(row[x]);
            x += length;
        }
        runs.push_back(0);
        // Row 0 is written last, so its closing pair is 0 1, end of bitmap, in place of the 0 0
        // that ends the other rows.
        runs.push_back(y == 0 ? 1 : 0);
    }
    return runs;
}

std::vector<BYTE> WithFileHeader(const std::vector<BYTE>& dib, DWORD pixelOffset) {
    // The type field reads BM once stored low byte first. The size covers this header too, and
    // pixelOffset also counts from the start of the file.
    BITMAPFILEHEADER fileHeader{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + dib.size()), 0, 0, pixelOffset};
    std::vector<BYTE> file;
    Append(file, fileHeader);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

}  // namespace

std::vector<BYTE> EncodeJpeg(int width, int height, const PixelSource& pixel, int quality) {
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    // The error handler has to be in place before the encoder is created, since creation can
    // already report through it. The standard handler exits the program on a fatal error, so the
    // calls below need no checks.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    // Starting from null makes the library allocate the buffer; it then belongs to this function,
    // and destroying the encoder does not free it.
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    jpeg_mem_dest(&encoder, &output, &outputSize);
    encoder.image_width = JDIMENSION(width);
    encoder.image_height = JDIMENSION(height);
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also set
    // quantisation tables, so the quality comes after.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    std::vector<BYTE> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb colour = pixel(x, y);
            row[3 * x] = colour.red;
            row[3 * x + 1] = colour.green;
            row[3 * x + 2] = colour.blue;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    // Pointer and size are final only once compression has finished, as the buffer may be replaced
    // while it grows.
    std::vector<BYTE> file(output, output + outputSize);
    jpeg_destroy_compress(&encoder);
    std::free(output);
    return file;
}

std::vector<BYTE> SolidJpeg(int width, int height, Rgb colour) {
    // Quality 100 quantises least, so the decoded colour stays close to the one asked for.
    return EncodeJpeg(width, height, [colour](int, int) { return colour; }, 100);
}

std::vector<BYTE> NoiseJpeg(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    // All pixels are drawn before encoding, so a pixel's colour does not depend on when the
    // encoder asks for it.
    std::vector<Rgb> pixels(size_t(width) * height);
    for (Rgb& pixel : pixels) pixel = Rgb{BYTE(random()), BYTE(random()), BYTE(random())};
    return EncodeJpeg(width, height, [&](int x, int y) { return pixels[size_t(y) * width + x]; });
}

std::vector<PALETTEENTRY> TestPalette() {
    std::vector<PALETTEENTRY> entries(256);
    std::memcpy(entries.data(), kStaticColours, 10 * sizeof(PALETTEENTRY));
    std::memcpy(entries.data() + 246, kStaticColours + 10, 10 * sizeof(PALETTEENTRY));
    // The cube's 6 x 6 x 6 = 216 colours fill indices 10 to 225, with components from 24 to 24 +
    // 44 x 5 = 244.
    int next = 10;
    for (int red = 0; red < 6; ++red)
        for (int green = 0; green < 6; ++green)
            for (int blue = 0; blue < 6; ++blue)
                entries[next++] = PALETTEENTRY{BYTE(24 + 44 * red), BYTE(24 + 44 * green), BYTE(24 + 44 * blue), 0};
    // Greys fill what is left, 226 to 245: twenty of them, from 8 to 8 + 12 x 19 = 236.
    for (int grey = 0; next < 246; ++grey) entries[next++] = PALETTEENTRY{BYTE(8 + 12 * grey), BYTE(8 + 12 * grey), BYTE(8 + 12 * grey), 0};
    return entries;
}

HPALETTE CreateTestPalette(const std::vector<PALETTEENTRY>& entries) {
    // LOGPALETTE already contains one entry, hence the minus one; entries must not be empty. The
    // caller deletes the palette that is returned.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + (entries.size() - 1) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(entries.size());
    std::memcpy(palette->palPalEntry, entries.data(), entries.size() * sizeof(PALETTEENTRY));
    return CreatePalette(palette);
}

std::vector<BYTE> PackedDib(const IndexedPicture& picture, bool rle) {
    std::vector<BYTE> pixels = rle ? RunLengthRows(picture) : PlainRows(picture);
    // A positive height means that the bottom row comes first, as both row writers produce it. The
    // image size is the real byte count, which run-length data cannot do without.
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), picture.width, picture.height, 1, 8,
                            DWORD(rle ? BI_RLE8 : BI_RGB), DWORD(pixels.size()), 0, 0,
                            DWORD(picture.colours.size()), 0};
    std::vector<BYTE> dib;
    Append(dib, header);
    for (const PALETTEENTRY& colour : picture.colours) Append(dib, RGBQUAD{colour.peBlue, colour.peGreen, colour.peRed, 0});
    dib.insert(dib.end(), pixels.begin(), pixels.end());
    return dib;
}

std::vector<BYTE> BitmapFile(const IndexedPicture& picture, bool rle) {
    // With 256 colours this is 14 + 40 + 4 x 256 = 1078.
    DWORD pixelOffset = DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 4 * picture.colours.size());
    return WithFileHeader(PackedDib(picture, rle), pixelOffset);
}

std::vector<BYTE> CoreBitmapFile(const IndexedPicture& picture) {
    // This older header has 16-bit sizes and no colour count, so readers expect the full 256
    // colours at 8 bits; its colour entries take three bytes, not four.
    BITMAPCOREHEADER header{sizeof(BITMAPCOREHEADER), WORD(picture.width), WORD(picture.height), 1, 8};
    std::vector<BYTE> dib;
    Append(dib, header);
    for (const PALETTEENTRY& colour : picture.colours) Append(dib, RGBTRIPLE{colour.peBlue, colour.peGreen, colour.peRed});
    std::vector<BYTE> pixels = PlainRows(picture);
    dib.insert(dib.end(), pixels.begin(), pixels.end());
    return WithFileHeader(dib, DWORD(sizeof(BITMAPFILEHEADER) + sizeof header + 3 * picture.colours.size()));
}

IndexedPicture StripedPicture(int width, int height) {
    IndexedPicture picture{width, height, std::vector<BYTE>(size_t(width) * height), TestPalette()};
    // Stripes are four pixels wide and move on by one index per row: pixel (9, 3) gets 10 + (2 +
    // 3) = 15. The indices stay within 10 to 209, clear of the static colours.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.indices[size_t(y) * width + x] = BYTE(10 + (x / 4 + y) % 200);
    return picture;
}

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    // Binary mode keeps a byte of value 10 from being written as a line ending of two bytes on
    // Windows.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace picture_files
