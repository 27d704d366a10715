/*
 * Checks the JPEG decoder from encoded bytes to finished DIB block: pixel order, row padding,
 * depths, truncated, foreign or oversized data, and the memory source. Pictures are encoded in
 * memory, decoded through Decode and read through a LockedDib, which frees the block at the end of
 * its scope. Error reports land in a shared list of recorded message boxes, so the fixture empties
 * it before each test. Cases that end the program run as death tests in a child process.
 */
#include <gtest/gtest.h>

#include "image/jpeg_decoder.h"
#include "image/jpeg_output.h"
#include "locked_dib.h"
#include "picture_files.h"
#include "support/test_support.h"

namespace {

using picture_files::Rgb;

// Passes no palette, whatever the depth. The caller owns the block that comes back, which is why
// the tests wrap it in a LockedDib.
HGLOBAL Decode(const std::vector<BYTE>& file, int bits) {
    return DecodeJpegMemory(file.data(), long(file.size()), nullptr, bits);
}

// Swaps the stored blue, green, red back into an Rgb. The step of 3 bytes per pixel holds for
// 24-bit blocks only.
Rgb PixelOf(const LockedDib& dib, int x, int y) {
    const BYTE* bgr = dib.Row(y) + 3 * x;
    return Rgb{bgr[2], bgr[1], bgr[0]};
}

class JpegDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ClearMessageBoxes(); }
    static const auto& Boxes() { return testing_support::MessageBoxes(); }
};

TEST_F(JpegDecoderTest, ColourRowsAreBlueGreenRedBottomRowFirst) {
    // Top half red, bottom half blue.
    std::vector<BYTE> file = picture_files::EncodeJpeg(
        16, 16, [](int, int y) { return y < 8 ? Rgb{255, 0, 0} : Rgb{0, 0, 255}; }, 100);
    LockedDib dib(Decode(file, 24));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.Header().biBitCount, 24);
    EXPECT_EQ(dib.Header().biHeight, 16);
    EXPECT_EQ(dib.Header().biClrUsed, 0u);
    EXPECT_EQ(dib.Header().biCompression, DWORD(BI_RGB));
    const BYTE* blockStart = DibBits(&dib.Header());
    EXPECT_EQ(dib.Row(15), blockStart);  // the picture's bottom row is stored first
    // Rows 2 and 13 lie well away from the colour change at row 8, and the limits leave some
    // slack, because JPEG does not return exact samples.
    Rgb top = PixelOf(dib, 3, 2);
    Rgb bottom = PixelOf(dib, 3, 13);
    EXPECT_GT(top.red, 240);
    EXPECT_LT(top.blue, 15);
    EXPECT_GT(bottom.blue, 240);
    EXPECT_LT(bottom.red, 15);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(JpegDecoderTest, ColourRowsArePaddedToFourBytes) {
    struct Case {
        int width;
        DWORD rowSize;
    };
    // 312 x 3 = 936 is already a multiple of four, so that row has no padding; 313 x 3 = 939 gets
    // one byte, which must be zero.
    for (Case c : {Case{312, 936}, Case{313, 940}}) {
        LockedDib dib(Decode(picture_files::SolidJpeg(c.width, 5, Rgb{10, 20, 30}), 24));
        ASSERT_TRUE(dib);
        EXPECT_EQ(dib.RowSize(), c.rowSize);
        EXPECT_EQ(dib.Header().biSizeImage, c.rowSize * 5);
        for (int y = 0; y < 5; ++y)
            for (size_t pad = size_t(c.width) * 3; pad < dib.RowSize(); ++pad) EXPECT_EQ(dib.Row(y)[pad], 0);
    }
}

TEST_F(JpegDecoderTest, DepthsOtherThanEightBecomeColour) {
    std::vector<BYTE> file = picture_files::SolidJpeg(8, 8, Rgb{0, 0, 0});
    for (int bits : {15, 16, 24, 32}) {
        LockedDib dib(Decode(file, bits));
        ASSERT_TRUE(dib) << bits;
        EXPECT_EQ(dib.Header().biBitCount, 24) << bits;
    }
}

TEST_F(JpegDecoderTest, ATruncatedFileStillGivesTheWholePicture) {
    std::vector<BYTE> file = picture_files::NoiseJpeg(64, 48, 3);
    // The third that is kept still holds the headers, so the size is known although most of the
    // pixel data is gone.
    file.resize(file.size() / 3);
    LockedDib dib(Decode(file, 24));
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.Width(), 64);
    EXPECT_EQ(dib.Height(), 48);
    // Only the first warning of a decode reaches the user.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error");
}

TEST_F(JpegDecoderTest, DataTheLibraryRejectsIsReportedAndGivesNothing) {
    // A bitmap file starts with the letters BM where a JPEG has its start marker.
    std::vector<BYTE> notJpeg = picture_files::BitmapFile(picture_files::StripedPicture(4, 4));
    EXPECT_EQ(Decode(notJpeg, 24), nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error");
    EXPECT_EQ(Boxes()[0].type, UINT(MB_OK));
    EXPECT_EQ(Boxes()[0].owner, nullptr);
    EXPECT_NE(Boxes()[0].text.find("JPEG"), std::string::npos) << Boxes()[0].text;
}

TEST_F(JpegDecoderTest, NoDataGivesNothingAndSaysNothing) {
    // The length of 100 is deliberate: the null pointer alone has to be enough to stop the decode.
    EXPECT_EQ(DecodeJpegMemory(nullptr, 100, nullptr, 24), nullptr);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(JpegDecoderTest, ABrokenDecodeLeavesTheNextOneWhole) {
    std::vector<BYTE> file = picture_files::SolidJpeg(8, 8, Rgb{200, 100, 50});
    // The first two bytes are the start-of-image marker, which must stay in front for the data to
    // count as a JPEG at all; the unsupported marker follows it directly.
    std::vector<BYTE> broken(file.begin(), file.begin() + 2);
    broken.push_back(0xFF);
    broken.push_back(0xC5);  // a process the library does not decode
    broken.insert(broken.end(), file.begin() + 2, file.end());
    EXPECT_EQ(Decode(broken, 24), nullptr);
    LockedDib dib(Decode(file, 24));
    ASSERT_TRUE(dib);
    EXPECT_GT(PixelOf(dib, 4, 4).red, 190);
}

// The file with its frame header claiming another size: a few bytes can
// claim any size.
std::vector<BYTE> Claiming(std::vector<BYTE> file, int width, int height) {
    // After the marker come two length bytes and one precision byte, then height and width, high
    // byte first: 4097 is stored as 0x10 0x01. The loop bound keeps i + 8 inside the file, and a
    // file without this marker comes back unchanged.
    for (size_t i = 0; i + 8 < file.size(); ++i) {
        if (file[i] != 0xFF || file[i + 1] != 0xC0) continue;
        file[i + 5] = BYTE(height >> 8);
        file[i + 6] = BYTE(height);
        file[i + 7] = BYTE(width >> 8);
        file[i + 8] = BYTE(width);
        break;
    }
    return file;
}

TEST_F(JpegDecoderTest, PicturesLargerThanAnyShownAreRefusedWithAReason) {
    struct Case {
        int width;
        int height;
        bool shown;
    };
    const std::vector<BYTE> small = picture_files::SolidJpeg(16, 16, Rgb{90, 90, 90});
    for (int bits : {8, 24}) {
        for (Case c : {Case{20000, 20000, false}, Case{4097, 16, false}, Case{16, 4097, false}, Case{4096, 16, true}}) {
            // SetUp runs once for the whole test, so each case has to empty the list itself for
            // the count of one box to hold.
            testing_support::ClearMessageBoxes();
            const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
            LockedDib dib(Decode(Claiming(small, c.width, c.height), bits));
            // Boxes are not checked here: the file carries data for 16 x 16 pixels only, so the
            // library may warn that the rest is missing.
            if (c.shown) {
                ASSERT_TRUE(dib) << size;
                EXPECT_EQ(dib.Width(), c.width);
                continue;
            }
            EXPECT_FALSE(dib) << size;
            ASSERT_EQ(Boxes().size(), 1u) << size;
            EXPECT_EQ(Boxes()[0].caption, "Error");
            EXPECT_EQ(Boxes()[0].text, "JPEG picture of " + size + " pixels not shown: the largest shown is 4096 x 4096.");
        }
    }
}

TEST(ReadMemorySourceTest, CopiesWhatIsLeftAndMovesOn) {
    const BYTE data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        LONG position;
        LONG count;
        LONG copied;
    };
    // Ten bytes in all: from position 8 only two of the four wanted are left, and at 10 none. A
    // zero or negative count copies nothing and leaves the position alone.
    const Case cases[] = {{0, 4, 4}, {8, 4, 2}, {10, 4, 0}, {3, 0, 0}, {3, -5, 0}};
    for (const Case& c : cases) {
        MemorySource source{data, 10, c.position};
        BYTE buffer[8] = {};
        EXPECT_EQ(ReadMemorySource(source, buffer, c.count), c.copied);
        EXPECT_EQ(source.position, c.position + c.copied);
        // With position 10 there is no data[c.position] to compare with.
        if (c.copied > 0) {
            EXPECT_EQ(buffer[0], data[c.position]);
        }
    }
}

class JpegDecoderDeathTest : public ::testing::Test {
protected:
    // This style starts the test program afresh for the child, and must be set before EXPECT_EXIT
    // runs.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(JpegDecoderDeathTest, ADepthOfNeitherEightNorTwentyFourEndsTheProgram) {
    std::vector<BYTE> file = picture_files::SolidJpeg(8, 8, Rgb{0, 0, 0});
    // Only an ordinary exit with a non-zero code passes; a child killed by a signal fails the
    // test.
    EXPECT_EXIT(Decode(file, 12), [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "");
}

TEST_F(JpegDecoderDeathTest, TheColourMapStepEndsTheProgram) {
    EXPECT_EXIT(JpegPutColourMap(), [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }, "");
}

}  // namespace
