#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "image/jpeg_decoder.h"
#include "image/dither.h"
#include "image/jpeg_output.h"
#include "image/palette_table.h"
#include "locked_dib.h"
#include "picture_files.h"
#include "support/plain_dither.h"

namespace {

using picture_files::Rgb;

class DitherTest : public ::testing::Test {
protected:
    void TearDown() override {
        DeleteObject(m_palette);
        FreePaletteLookupTable();
    }

    // Later decodes map onto `entries`, through a table made from them.
    void UsePalette(const std::vector<PALETTEENTRY>& entries) {
        SwitchPalette(entries);
        FreePaletteLookupTable();
    }
    // Later decodes map onto `entries`, through whatever table there is.
    void SwitchPalette(const std::vector<PALETTEENTRY>& entries) {
        DeleteObject(m_palette);
        m_palette = picture_files::CreateTestPalette(entries);
        RecordDecodePalette(m_palette);
    }

    // Runs rows of samples through the output stage, as a picture.
    std::vector<std::vector<BYTE>> Dither(const std::vector<std::vector<Rgb>>& rows) {
        int width = int(rows[0].size());
        JpegOutputBegin(width, int(rows.size()), 8);
        // The rows lie wherever their vectors do, not evenly spaced as the
        // library's are.
        std::vector<std::vector<Rgb>> copies = rows;
        std::vector<BYTE*> samples;
        for (auto& row : copies) samples.push_back(reinterpret_cast<BYTE*>(row.data()));
        JpegPutRows8(samples.data(), int(samples.size()));
        LockedDib dib(JpegOutputEnd());
        std::vector<std::vector<BYTE>> indices;
        for (int y = 0; y < dib.Height(); ++y) indices.emplace_back(dib.Row(y), dib.Row(y) + width);
        return indices;
    }

    HPALETTE m_palette = nullptr;
};

static_assert(sizeof(Rgb) == 3);

TEST_F(DitherTest, WhiteIsTheLastEntry) {
    UsePalette(picture_files::TestPalette());
    EXPECT_EQ(Dither({{Rgb{255, 255, 255}}})[0][0], 255);
}

// Black, grey 128 and white at indices 0, 1 and 2: a grey of level 0-63
// (cells 0-3) maps to 0, 64-191 to 1, 192-255 to 2, so the index of a
// pixel shows which errors reached it.
TEST_F(DitherTest, ErrorsAreHalvedTowardZeroFromTheClampedValueAndGoRightAndDown) {
    struct Case {
        const char* what;
        std::vector<std::vector<BYTE>> greys;
        std::vector<std::vector<BYTE>> expected;
    };
    const Case cases[] = {
        {"half of 60 - 0 goes right: 40 + 30 is grey", {{60, 40}}, {{0, 1}}},
        {"only half: 150 + 60 would be white", {{60, 150}}, {{0, 1}}},
        {"125 - 128 halves to -1, not -2: 65 - 1 is still grey", {{125, 65}}, {{1, 1}}},
        {"half goes down", {{60}, {40}}, {{0}, {1}}},
        {"from the left and from above together: 100 - 29 - 19", {{60, 60}, {40, 100}}, {{0, 1}, {1, 0}}},
        {"250 + 31 is clamped to 255 and passes no error on", {{190, 250, 60}}, {{1, 2, 0}}},
        {"5 - 27 is clamped to 0 and passes no error on", {{200, 5, 70}}, {{2, 0, 1}}},
    };
    std::vector<PALETTEENTRY> greys(256, PALETTEENTRY{0, 0, 0, 0});
    greys[1] = PALETTEENTRY{128, 128, 128, 0};
    greys[2] = PALETTEENTRY{255, 255, 255, 0};
    UsePalette(greys);
    for (const Case& c : cases) {
        std::vector<std::vector<Rgb>> rows;
        for (const auto& row : c.greys) {
            std::vector<Rgb>& samples = rows.emplace_back();
            for (BYTE grey : row) samples.push_back(Rgb{grey, grey, grey});
        }
        EXPECT_EQ(Dither(rows), c.expected) << c.what;
    }
}

// Decoded at 24 bits, a picture's samples go through the plain reading;
// at 8 bits, through the decoder: both must agree on every index. The sizes
// give the decoder's batches of rows every remainder, pictures narrower than
// the rows it diffuses at once, and the widest it takes.
TEST_F(DitherTest, TheDecoderMatchesThePlainReadingOnRandomPictures) {
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{37, 29}, {137, 23}, {237, 19}, {337, 10}, {1, 14},  {2, 12},
                          {5, 16},  {3, 1},    {312, 47}, {17, 33}, {kDitherWidestRow, 17}};
    std::mt19937 random(7);
    unsigned seed = 0;
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        std::vector<PALETTEENTRY> palette(256);
        for (PALETTEENTRY& entry : palette) entry = PALETTEENTRY{BYTE(random()), BYTE(random()), BYTE(random()), 0};
        UsePalette(palette);
        std::vector<BYTE> file = picture_files::NoiseJpeg(size.width, size.height, seed++);

        LockedDib colour(DecodeJpegMemory(file.data(), long(file.size()), nullptr, 24));
        ASSERT_TRUE(colour);
        LockedDib indexed(DecodeJpegMemory(file.data(), long(file.size()), m_palette, 8));
        ASSERT_TRUE(indexed);

        PlainDither plain(size.width);
        for (int y = 0; y < size.height; ++y) {
            std::vector<BYTE> expected = plain.Row(SamplesOfRow(colour.Header(), y));
            ASSERT_EQ(std::vector<BYTE>(indexed.Row(y), indexed.Row(y) + size.width), expected) << "row " << y;
        }
    }
}

// Whatever was decoded in between, a picture decodes to the same indices.
TEST_F(DitherTest, APictureDecodesTheSameEveryTime) {
    UsePalette(picture_files::TestPalette());
    const std::vector<BYTE> file = picture_files::EncodeJpeg(48, 16, [](int x, int y) {
        return Rgb{BYTE(90 + x), BYTE(40 + 3 * y), BYTE(170 - x)};
    });
    const std::vector<BYTE> other = picture_files::NoiseJpeg(48, 16, 5);
    auto indices = [&](const std::vector<BYTE>& jpeg) {
        LockedDib dib(DecodeJpegMemory(jpeg.data(), long(jpeg.size()), m_palette, 8));
        return dib ? std::vector<BYTE>(DibBits(&dib.Header()), DibBits(&dib.Header()) + dib.RowSize() * 16)
                   : std::vector<BYTE>();
    };
    const std::vector<BYTE> first = indices(file);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(indices(other).empty());
    EXPECT_EQ(indices(file), first);
}

TEST_F(DitherTest, OnlyTheFirstIndexedDecodeBuildsTheLookupTable) {
    std::vector<BYTE> file = picture_files::SolidJpeg(8, 8, Rgb{90, 140, 200});
    UsePalette(picture_files::TestPalette());
    LockedDib first(DecodeJpegMemory(file.data(), long(file.size()), m_palette, 8));
    ASSERT_TRUE(first);
    const BYTE* table = PaletteLookupTable();
    std::vector<BYTE> built(table, table + kLookupTableSize);

    std::vector<PALETTEENTRY> reversed = picture_files::TestPalette();
    std::reverse(reversed.begin(), reversed.end());
    SwitchPalette(reversed);
    LockedDib second(DecodeJpegMemory(file.data(), long(file.size()), m_palette, 8));
    ASSERT_TRUE(second);
    EXPECT_EQ(PaletteLookupTable(), table);
    EXPECT_TRUE(std::equal(built.begin(), built.end(), PaletteLookupTable()));
    // The colours themselves follow the palette of each decode.
    EXPECT_EQ(PaletteSnapshot[0].peRed, 255);
    EXPECT_EQ(second.Colours()[0].rgbRed, 255);
    EXPECT_EQ(first.Colours()[0].rgbRed, 0);
}

TEST_F(DitherTest, APictureWiderThan640PixelsDecodesToIndices) {
    UsePalette(picture_files::TestPalette());
    std::vector<BYTE> file = picture_files::SolidJpeg(641, 9, Rgb{255, 255, 255});
    LockedDib indexed(DecodeJpegMemory(file.data(), long(file.size()), m_palette, 8));
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed.Width(), 641);
    EXPECT_EQ(indexed.Row(8)[640], 255);
}

}  // namespace
