/*
 * Builds a bitmap in memory, writes it to a temporary file, loads that file and removes it again.
 */
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

// Copies the object's memory as it lies, so T must have exactly the layout the file needs.
template <class T>
void Append(std::vector<char>& bytes, const T& value) {
    const char* raw = reinterpret_cast<const char*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

// An uncompressed 8-bit bitmap file whose pixels all use colour-table entry 0.
std::vector<char> SolidBitmapFile(int width, int height, COLORREF colour) {
    constexpr int kColours = 256;
    // Bitmap rows are padded to a multiple of four bytes: a width of 10 takes 12, and 25 takes 28.
    const int rowSize = (width + 3) / 4 * 4;
    const DWORD pixelOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 4 * kColours;
    const DWORD imageSize = static_cast<DWORD>(rowSize * height);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfSize = pixelOffset + imageSize;
    file.bfOffBits = pixelOffset;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biCompression = BI_RGB;
    info.biSizeImage = imageSize;
    info.biClrUsed = kColours;

    std::vector<char> bytes;
    Append(bytes, file);
    Append(bytes, info);
    Append(bytes, RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0});
    // The zeros fill the other 255 colour entries and all pixels, which therefore select the entry
    // appended above.
    bytes.resize(pixelOffset + imageSize, 0);
    return bytes;
}

std::string WritePictureFile(const std::vector<char>& bytes) {
    // Process id and counter keep names apart between parallel runs and between calls.
    static int made = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("quorvane-element-picture-" + std::to_string(getpid()) + "-" +
                       std::to_string(++made) + ".bmp");
    // The temporary stream closes at the end of this statement, so the data is written before the
    // path is returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace

DibImage SolidPicture(int width, int height, COLORREF colour) {
    const std::string path = WritePictureFile(SolidBitmapFile(width, height, colour));
    DibImage picture;
    EXPECT_TRUE(picture.LoadDib(path.c_str()));
    std::filesystem::remove(path);
    EXPECT_EQ(picture.GetWidth(), width) << "the picture file did not load";
    return picture;
}
