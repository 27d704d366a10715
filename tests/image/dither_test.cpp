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

    // Runs rows of samples through the output stage from the given errors.
    std::vector<std::vector<BYTE>> Dither(const std::vector<std::vector<Rgb>>& rows,
                                          const std::vector<DitherError>& errors) {
        int width = int(rows[0].size());
        std::copy(errors.begin(), errors.end(), DitherErrorRow.begin());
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

TEST_F(DitherTest, WhiteWithNoIncomingErrorIsTheLastEntryAndPassesNoError) {
    UsePalette(picture_files::TestPalette());
    auto indices = Dither({{Rgb{255, 255, 255}}}, {DitherError{0, 0, 0}});
    EXPECT_EQ(indices[0][0], 255);
    EXPECT_EQ(DitherErrorRow[0], (DitherError{0, 0, 0}));
}

// On a palette of one grey (128), every pixel is entry 0 and the errors
// show how each value was reached.
TEST_F(DitherTest, ErrorsAreHalvedTowardZeroFromTheClampedValue) {
    struct Case {
        const char* what;
        std::vector<Rgb> samples;
        std::vector<DitherError> incoming;
        std::vector<DitherError> expected;
    };
    const Case cases[] = {
        {"half goes right and down, -3 halves to -1",
         {{200, 200, 200}, {89, 89, 89}}, {{0, 0, 0}, {0, 0, 0}}, {{36, 36, 36}, {-1, -1, -1}}},
        {"clamped before the look-up", {{250, 10, 128}}, {{100, -100, 0}}, {{63, -64, 0}}},
        {"the error from above adds in", {{100, 100, 100}}, {{-20, 20, 1}}, {{-24, -4, -13}}},
    };
    UsePalette(std::vector<PALETTEENTRY>(256, PALETTEENTRY{128, 128, 128, 0}));
    for (const Case& c : cases) {
        auto indices = Dither({c.samples}, c.incoming);
        EXPECT_EQ(indices[0], std::vector<BYTE>(c.samples.size(), 0)) << c.what;
        for (size_t x = 0; x < c.expected.size(); ++x) EXPECT_EQ(DitherErrorRow[x], c.expected[x]) << c.what;
    }
}

TEST_F(DitherTest, EachRowStartsFromTheErrorsOfTheRowAbove) {
    UsePalette(std::vector<PALETTEENTRY>(256, PALETTEENTRY{128, 128, 128, 0}));
    Dither({{Rgb{200, 200, 200}}, {Rgb{0, 0, 0}}}, {DitherError{0, 0, 0}});
    EXPECT_EQ(DitherErrorRow[0], (DitherError{-46, -46, -46}));  // (0 + 36 - 128) / 2
}

TEST_F(DitherTest, TheErrorRowGrowsWithZeroErrorAndKeepsItsColumns) {
    std::fill(DitherErrorRow.begin(), DitherErrorRow.end(), DitherError{5, -5, 7});
    size_t before = DitherErrorRow.size();
    UsePalette(picture_files::TestPalette());
    BuildPaletteLookupTable();
    PrepareDither(int(before) + 60);
    ASSERT_EQ(DitherErrorRow.size(), before + 60);
    EXPECT_EQ(DitherErrorRow[before - 1], (DitherError{5, -5, 7}));
    EXPECT_EQ(DitherErrorRow[before], (DitherError{0, 0, 0}));
    EXPECT_EQ(DitherErrorRow.back(), (DitherError{0, 0, 0}));
}

// Decoded at 24 bits, a picture's samples go through the plain reading;
// at 8 bits, through the decoder: both must agree on every index and on
// the errors left for the next picture, from any errors left by the one
// before. The sizes give the decoder's batches of rows every remainder,
// pictures narrower than the rows it diffuses at once, and the widest it
// takes.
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
        PrepareDither(size.width);
        std::uniform_int_distribution<int> error(-127, 127);
        for (DitherError& left : DitherErrorRow) left = DitherError{int8_t(error(random)), int8_t(error(random)), int8_t(error(random))};
        PlainDither plain(DitherErrorRow);
        LockedDib indexed(DecodeJpegMemory(file.data(), long(file.size()), m_palette, 8));
        ASSERT_TRUE(indexed);

        for (int y = 0; y < size.height; ++y) {
            std::vector<BYTE> expected = plain.Row(SamplesOfRow(colour.Header(), y));
            ASSERT_EQ(std::vector<BYTE>(indexed.Row(y), indexed.Row(y) + size.width), expected) << "row " << y;
        }
        ASSERT_TRUE(std::equal(plain.Errors().begin(), plain.Errors().begin() + size.width, DitherErrorRow.begin()));
    }
}

TEST_F(DitherTest, TwoDecodesOfOnePictureCanDifferInTheirFirstRows) {
    UsePalette(picture_files::TestPalette());
    std::fill(DitherErrorRow.begin(), DitherErrorRow.end(), DitherError{0, 0, 0});
    std::vector<BYTE> file = picture_files::EncodeJpeg(48, 16, [](int x, int y) {
        return Rgb{BYTE(90 + x), BYTE(40 + 3 * y), BYTE(170 - x)};
    });
    LockedDib first(DecodeJpegMemory(file.data(), long(file.size()), m_palette, 8));
    LockedDib second(DecodeJpegMemory(file.data(), long(file.size()), m_palette, 8));
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(std::equal(first.Row(0), first.Row(0) + 48, second.Row(0)));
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

TEST_F(DitherTest, APictureWiderThanTheFirstErrorRowDecodesToIndices) {
    UsePalette(picture_files::TestPalette());
    std::vector<BYTE> file = picture_files::SolidJpeg(641, 9, Rgb{255, 255, 255});
    LockedDib indexed(DecodeJpegMemory(file.data(), long(file.size()), m_palette, 8));
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed.Width(), 641);
    EXPECT_EQ(indexed.Row(8)[640], 255);
    EXPECT_GE(DitherErrorRow.size(), 641u);
}

}  // namespace
