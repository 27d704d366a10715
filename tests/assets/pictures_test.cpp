// The type-300 bitmaps: headers, colour tables, compression and sizes, and
// the clock panel's geometry that the clock faces draw over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "asset_files.h"
#include "country_table.h"
#include "support/case_names.h"

namespace assets {
namespace {

// Tests the 8-bit bitmaps, both as files and as pictures. AllPictures lists every file with its
// expected size and compression, and the parameterised suite parses each through LoadBitmap and
// compares its colour table with the one in palette.bmp. That equality carries the later tests,
// which look up the clock's and the logo's pixel indices in the shared palette instead of the
// picture's own table. The clock tests sample points around a fixed centre to prove that the hour
// marks are bright and the areas drawn over are dark.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;

// A file that does not parse is recorded as a failure and comes back as an empty Bitmap, since a
// function that returns a value cannot use gtest's fatal assertions.
Bitmap LoadBitmap(const std::string& relative) {
    std::string error;
    auto bitmap = ParseBitmap(ReadResource(relative), &error);
    EXPECT_TRUE(bitmap) << relative << ": " << error;
    return bitmap.value_or(Bitmap{});
}

std::vector<Rgb> SharedPalette() { return LoadBitmap("pictures/palette.bmp").colourTable; }

struct PictureCase {
    std::string file;
    int width;  // 0: any width from 24 to 48
    int height;
    std::uint32_t compression;
};

std::string NameOfCase(const PictureCase& c) { return c.file; }

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.file; }

// Gives 4 + 9 + 63 = 76 cases when the names table yields all its countries. It runs while the
// suite is being set up, so the names table must be readable before any test starts.
std::vector<PictureCase> AllPictures() {
    std::vector<PictureCase> cases = {
        {"pictures/palette.bmp", 64, 64, kRgb}, {"pictures/logo.bmp", 200, 101, kRgb},
        {"pictures/web.bmp", 199, 21, kRgb},    {"pictures/clock.bmp", 160, 60, kRgb},
    };
    for (int n = 1; n <= 9; ++n) {
        const bool tall = n == 5 || n == 7;
        cases.push_back({"ads/AD" + std::to_string(n) + ".bmp", tall ? 156 : 255, tall ? 229 : 130, kRle8});
    }
    // Flags are found by country id, not by index, and short ids are padded: id 51 leads to
    // flags/F051.bmp. Width 0 selects the range check, because flags differ in width.
    for (const auto& country : CountriesFromNamesTable())
        cases.push_back({"flags/F" + ThreeDigits(country.id) + ".bmp", 0, 24, kRle8});
    return cases;
}

class PictureFile : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, HasTheHeaderAndSizeTheLoaderExpects) {
    const auto& c = GetParam();
    const Bytes file = ReadResource(c.file);
    const Bitmap bitmap = LoadBitmap(c.file);
    EXPECT_EQ(bitmap.fileSize, file.size());
    // 1078 is the 14-byte file header, the 40-byte info header and 256 colour entries of 4 bytes.
    // The pixel data must then fill the file exactly to its end.
    EXPECT_EQ(bitmap.pixelOffset, 1078u);
    EXPECT_EQ(bitmap.headerSize, 40u);
    EXPECT_EQ(bitmap.planes, 1);
    EXPECT_EQ(bitmap.bitsPerPixel, 8);
    EXPECT_EQ(bitmap.coloursUsed, 256u);
    EXPECT_EQ(bitmap.compression, c.compression);
    EXPECT_EQ(1078u + bitmap.imageSize, file.size());
    EXPECT_EQ(bitmap.height, c.height);
    if (c.width) {
        EXPECT_EQ(bitmap.width, c.width);
    } else {
        EXPECT_TRUE(bitmap.width >= 24 && bitmap.width <= 48) << bitmap.width;
    }
    // One index per pixel without row padding: the 199 by 21 picture must give 4179, although BMP
    // rows are stored in multiples of four bytes.
    EXPECT_EQ(bitmap.indices.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
}

TEST_P(PictureFile, UsesTheSharedPaletteAsItsColourTable) {
    EXPECT_EQ(LoadBitmap(GetParam().file).colourTable, SharedPalette());
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureFile, testing::ValuesIn(AllPictures()),
                         testing_support::ByCaseName());

TEST(SharedPalette, KeepsTheStaticColoursGreysAndRedsAtTheirEntries) {
    const auto palette = SharedPalette();
    // Stops the test on a short table, since the entries below are read without a bounds check.
    ASSERT_EQ(palette.size(), 256u);
    const std::vector<std::pair<int, Rgb>> fixed = {
        {0, {0, 0, 0}},          {1, {128, 0, 0}},        {2, {0, 128, 0}},
        {3, {128, 128, 0}},      {4, {0, 0, 128}},        {5, {128, 0, 128}},
        {6, {0, 128, 128}},      {7, {192, 192, 192}},    {8, {192, 220, 192}},
        {9, {166, 202, 240}},    {246, {255, 251, 240}},  {247, {160, 160, 164}},
        {248, {128, 128, 128}},  {249, {255, 0, 0}},      {250, {0, 255, 0}},
        {251, {255, 255, 0}},    {252, {0, 0, 255}},      {253, {255, 0, 255}},
        {254, {0, 255, 255}},    {255, {255, 255, 255}},  {244, {214, 0, 39}},
        {245, {214, 0, 41}},
    };
    for (const auto& [entry, colour] : fixed) EXPECT_EQ(palette[entry], colour) << "entry " << entry;
    const int greys[] = {242, 223, 204, 186, 167, 148, 130, 111, 93, 74, 55, 37, 18};
    for (int i = 0; i < 13; ++i) {
        const auto g = static_cast<std::uint8_t>(greys[i]);
        // The greys sit eight entries apart, from 132 for the lightest to 228 for the darkest.
        EXPECT_EQ(palette[132 + 8 * i], (Rgb{g, g, g})) << "entry " << 132 + 8 * i;
    }
}

TEST(SharedPalette, GivesTheArtworkColoursOfItsOwnBeyondTheFixedEntries) {
    const auto palette = SharedPalette();
    int distinct = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        bool seen = false;
        // An entry counts only if no earlier one has the same colour, so a colour used to fill
        // several entries adds 1 in all.
        for (std::size_t j = 0; j < i; ++j) seen = seen || palette[j] == palette[i];
        distinct += !seen;
    }
    EXPECT_GE(distinct, 200);
}

// Weighs the channels in whole numbers. The weights add up to 1000, so the result stays within 0
// to 255; pure red gives 76.
int Brightness(const Bitmap& bitmap, const std::vector<Rgb>& palette, int x, int y) {
    const Rgb c = palette[bitmap.indices[static_cast<std::size_t>(y) * bitmap.width + x]];
    return (c.red * 299 + c.green * 587 + c.blue * 114) / 1000;
}

class ClockPanel : public testing::Test {
protected:
    // gtest makes a new fixture object for each test, so both pictures are loaded again every time
    // and no test sees another's changes.
    const Bitmap clock = LoadBitmap("pictures/clock.bmp");
    const std::vector<Rgb> palette = SharedPalette();
    static constexpr int kCentreX = 130;
    static constexpr int kCentreY = 29;
};

TEST_F(ClockPanel, MarksTheTwelveHoursJustBeyondTheMinuteHand) {
    for (int hour = 0; hour < 12; ++hour) {
        const double angle = hour * M_PI / 6;
        // Sine on x and minus cosine on y run clockwise from the top: hour 0 falls on 130, 8 and
        // hour 3 on 151, 29.
        const int x = static_cast<int>(std::lround(kCentreX + 21 * std::sin(angle)));
        const int y = static_cast<int>(std::lround(kCentreY - 21 * std::cos(angle)));
        // The brightest of nine pixels is taken, so a mark may lie one pixel off the rounded
        // point.
        int brightest = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) brightest = std::max(brightest, Brightness(clock, palette, x + dx, y + dy));
        EXPECT_GT(brightest, 100) << "hour " << hour;
    }
}

TEST_F(ClockPanel, LeavesTheHandsADarkFace) {
    for (int position = 0; position < 60; ++position) {
        // The half step samples midway between the sixty minute directions, so position 0 looks
        // along 3 degrees and position 1 along 9.
        const double angle = (position + 0.5) * M_PI / 30;
        for (int radius = 4; radius <= 16; radius += 2) {
            const int x = static_cast<int>(std::lround(kCentreX + radius * std::sin(angle)));
            const int y = static_cast<int>(std::lround(kCentreY - radius * std::cos(angle)));
            EXPECT_LT(Brightness(clock, palette, x, y), 60) << position << " at " << radius;
        }
    }
}

TEST_F(ClockPanel, KeepsTheNameAreaAndTheAmPmCornerPlainAndDark) {
    // The right and bottom edges are exclusive, so the first call covers x from 8 to 99 and y from
    // 8 to 51.
    auto expectDark = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) EXPECT_LT(Brightness(clock, palette, x, y), 70) << x << "," << y;
    };
    expectDark(8, 8, 100, 52);
    expectDark(145, 48, 160, 59);
}

TEST(FlagPictures, BothUnitedStatesRecordsShowTheSameFlag) {
    EXPECT_EQ(ReadResource("flags/F111.bmp"), ReadResource("flags/F320.bmp"));
}

TEST(LogoPicture, StandsOnBlack) {
    const Bitmap logo = LoadBitmap("pictures/logo.bmp");
    const auto palette = SharedPalette();
    for (const auto& [x, y] : {std::pair{0, 0}, {199, 0}, {0, 100}, {199, 100}})
        EXPECT_EQ(palette[logo.indices[static_cast<std::size_t>(y) * 200 + x]], (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace assets
