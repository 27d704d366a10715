/*
 * Feeds bitmap files to ReadDibFile and ReadDibHeader and checks the packed block that comes back.
 * Tests build a good file from a small striped picture, overwrite header fields with Patch where
 * needed, and pass the bytes to Read, which stores them on disk, loads them and returns a copy. An
 * empty vector means the reader refused the file, so a test expecting success must compare
 * contents or check that the result isn't empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "image/dib.h"
#include "locked_dib.h"
#include "picture_files.h"
#include "support/test_support.h"

namespace {

using picture_files::BitmapFile;
using picture_files::StripedPicture;

// Offsets of the info header's fields in a file with the 14-byte header.
constexpr size_t kSize = 14;
// Each offset is the field's place in BITMAPINFOHEADER plus 14: biWidth is at 4, hence 18.
constexpr size_t kWidth = 18;
constexpr size_t kHeight = 22;
constexpr size_t kPlanes = 26;
constexpr size_t kBitCount = 28;
constexpr size_t kCompression = 30;
constexpr size_t kImageSize = 34;
constexpr size_t kColoursUsed = 46;

// The type of value sets how many bytes are overwritten, so callers cast to the field's own type.
// memcpy is used since offsets such as 18 aren't aligned for a DWORD; offset plus size must lie
// within the file.
template <typename T>
void Patch(std::vector<BYTE>& file, size_t offset, T value) {
    std::memcpy(file.data() + offset, &value, sizeof value);
}

class DibFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<BYTE>& bytes) {
        std::string path = testing_support::ConfigHome() + "/" + name;
        picture_files::WriteFile(path, bytes);
        return path;
    }
    // The packed DIB read from a file of these bytes, or empty.
    std::vector<BYTE> Read(const std::vector<BYTE>& bytes) {
        HGLOBAL block = ReadDibFile(Write("read.bmp", bytes).c_str());
        if (!block) return {};
        std::vector<BYTE> dib(GlobalSize(block));
        std::memcpy(dib.data(), GlobalLock(block), dib.size());
        GlobalUnlock(block);
        GlobalFree(block);
        return dib;
    }
};

TEST_F(DibFileTest, AFileReadsAsThePackedBitmapItHolds) {
    auto picture = StripedPicture(6, 4);
    EXPECT_EQ(Read(BitmapFile(picture)), picture_files::PackedDib(picture, false));
}

TEST_F(DibFileTest, TheFileHeaderIsOptional) {
    auto picture = StripedPicture(6, 4);
    std::vector<BYTE> file = BitmapFile(picture);
    std::vector<BYTE> bare(file.begin() + 14, file.end());
    EXPECT_EQ(Read(bare), Read(file));
    EXPECT_FALSE(Read(bare).empty());
}

TEST_F(DibFileTest, TheOlderCoreHeaderReadsLikeTheInfoHeader) {
    auto picture = StripedPicture(7, 3);
    std::vector<BYTE> expected = picture_files::PackedDib(picture, false);
    // The core header has no such field; the reader sets it to the 256 colours of the table.
    Patch(expected, offsetof(BITMAPINFOHEADER, biClrImportant), DWORD(256));
    EXPECT_EQ(Read(picture_files::CoreBitmapFile(picture)), expected);
}

TEST_F(DibFileTest, PixelsAreReadFromTheOffsetTheFileHeaderGives) {
    auto picture = StripedPicture(6, 4);
    std::vector<BYTE> file = BitmapFile(picture);
    const size_t pixels = 14 + 40 + 4 * 256;
    // Sixteen filler bytes separate the colour table from the pixels, and the offset field at 10
    // moves from 1078 to 1094. A reader taking the pixels straight after the table would return
    // filler.
    file.insert(file.begin() + pixels, 16, 0xEE);
    Patch(file, 10, DWORD(pixels + 16));
    EXPECT_EQ(Read(file), picture_files::PackedDib(picture, false));
}

TEST_F(DibFileTest, AZeroImageSizeAndColourCountAreFilledIn) {
    auto picture = StripedPicture(6, 4);
    std::vector<BYTE> file = BitmapFile(picture);
    Patch(file, kImageSize, DWORD(0));
    Patch(file, kColoursUsed, DWORD(0));
    std::vector<BYTE> dib = Read(file);
    ASSERT_FALSE(dib.empty());
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    // Rows are padded to four bytes, so 6 pixels of 8 bits take 8 bytes, and 4 rows take 32.
    EXPECT_EQ(header->biSizeImage, 8u * 4);
    EXPECT_EQ(header->biClrUsed, 256u);
}

TEST_F(DibFileTest, ImpossibleHeadersAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<BYTE>&);
    };
    // Each entry spoils a fresh 6 by 4 file whose pixels take 32 bytes; an image size of 31 is
    // thus one too few.
    const Case cases[] = {
        {"a header size of neither 12 nor 40", [](auto& f) { Patch(f, kSize, DWORD(108)); }},
        {"no width", [](auto& f) { Patch(f, kWidth, LONG(0)); }},
        {"a negative width", [](auto& f) { Patch(f, kWidth, LONG(-6)); }},
        {"a width no 16-bit integer holds", [](auto& f) { Patch(f, kWidth, LONG(0x8000)); }},
        {"no height", [](auto& f) { Patch(f, kHeight, LONG(0)); }},
        {"rows stored top first", [](auto& f) { Patch(f, kHeight, LONG(-4)); }},
        {"two planes", [](auto& f) { Patch(f, kPlanes, WORD(2)); }},
        {"seven bits a pixel", [](auto& f) { Patch(f, kBitCount, WORD(7)); }},
        {"more colours than eight bits index", [](auto& f) { Patch(f, kColoursUsed, DWORD(257)); }},
        {"an unknown compression", [](auto& f) { Patch(f, kCompression, DWORD(7)); }},
        {"run-length coding of the wrong depth", [](auto& f) { Patch(f, kCompression, DWORD(BI_RLE4)); }},
        {"fewer pixel bytes than rows", [](auto& f) { Patch(f, kImageSize, DWORD(31)); }},
        {"pixels cut short", [](auto& f) { f.pop_back(); }},
        {"a colour table cut short", [](auto& f) { f.resize(14 + 40 + 300); }},
        {"an image size beyond the file", [](auto& f) {
             Patch(f, kCompression, DWORD(BI_RLE8));
             // Adding the 1064 bytes of header and table to this in 32 bits would wrap round to
             // 1048, which looks small enough to fit.
             Patch(f, kImageSize, DWORD(0xFFFFFFF0));
         }},
        {"rows too large for any block", [](auto& f) {
             // A row takes 131068 bytes and all rows 4294705156, beyond a signed 32-bit size. The
             // zero image size leaves the reader to work this out itself.
             Patch(f, kWidth, LONG(0x7FFF));
             Patch(f, kHeight, LONG(0x7FFF));
             Patch(f, kBitCount, WORD(32));
             Patch(f, kColoursUsed, DWORD(0));
             Patch(f, kImageSize, DWORD(0));
         }},
        {"run-length coding claiming more than the largest picture shown", [](auto& f) {
             // With run-length coding the file needn't hold full rows, so the size limit itself is
             // tested and not a shortage of pixel bytes.
             Patch(f, kCompression, DWORD(BI_RLE8));
             Patch(f, kWidth, LONG(4097));
         }},
        {"a height past the largest picture shown", [](auto& f) {
             Patch(f, kCompression, DWORD(BI_RLE8));
             Patch(f, kHeight, LONG(4097));
         }},
        {"a pixel offset past any file", [](auto& f) { Patch(f, 10, DWORD(0xFFFFFFFF)); }},
        {"only the file header", [](auto& f) { f.resize(14); }},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> file = BitmapFile(StripedPicture(6, 4));
        c.spoil(file);
        EXPECT_TRUE(Read(file).empty()) << c.what;
    }
}

TEST_F(DibFileTest, ACoreHeaderOfNoWidthIsRefused) {
    std::vector<BYTE> file = picture_files::CoreBitmapFile(StripedPicture(7, 3));
    Patch(file, 18, WORD(0));
    EXPECT_TRUE(Read(file).empty());
}

TEST_F(DibFileTest, AMissingFileGivesNothing) {
    EXPECT_EQ(ReadDibFile((testing_support::ConfigHome() + "/nowhere.bmp").c_str()), nullptr);
}

TEST_F(DibFileTest, TheHeaderLeavesTheFileAtThePixels) {
    auto picture = StripedPicture(6, 4);
    std::vector<BYTE> file = BitmapFile(picture);
    OFSTRUCT info;
    HFILE handle = OpenFile(Write("header.bmp", file).c_str(), &info, OF_READ);
    ASSERT_NE(handle, HFILE_ERROR);
    HGLOBAL block = ReadDibHeader(handle);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 40u + 4 * 256);
    // Moving by 0 from the current position reports it: 1078, where the pixels start.
    EXPECT_EQ(_llseek(handle, 0, 1), LONG(14 + 40 + 4 * 256));
    GlobalFree(block);
    _lclose(handle);
}

}  // namespace
