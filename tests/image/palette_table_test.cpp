/*
 * Checks how colours are matched to a 256-entry palette: the weighted nearest search, the lookup
 * table with 16 levels per component, and the colour table given to an 8-bit image. The snapshot
 * and the table are global, and the table is built from the snapshot, so the snapshot has to be
 * filled first and the table built again after a change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "image/palette_table.h"
#include "picture_files.h"

namespace {

using picture_files::TestPalette;

std::array<PALETTEENTRY, kPaletteSize> Filled(PALETTEENTRY colour) {
    std::array<PALETTEENTRY, kPaletteSize> entries;
    entries.fill(colour);
    return entries;
}

// Takes the components in reading order and passes them on as blue, green, red, the order the
// search expects.
BYTE Nearest(BYTE red, BYTE green, BYTE blue, const PALETTEENTRY* entries) {
    const BYTE colour[3] = {blue, green, red};
    return NearestPaletteIndex(colour, entries);
}

class LookupTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<PALETTEENTRY> palette = TestPalette();
        // The copy has no bounds check, so the palette may not have more entries than the
        // snapshot.
        std::copy(palette.begin(), palette.end(), PaletteSnapshot.begin());
        BuildPaletteLookupTable();
    }
    void TearDown() override { FreePaletteLookupTable(); }

    // Takes levels of 0 to 15, not bytes; blue varies fastest, so white is cell 15 x 256 + 15 x 16
    // + 15 = 4095.
    static BYTE Cell(int red, int green, int blue) { return PaletteLookupTable()[red * 256 + green * 16 + blue]; }
};

TEST(NearestPaletteIndexTest, EqualDistancesGoToTheLowerIndex) {
    // Entries 3 and 7 are both 10 off in blue, and the black filler is much further away.
    auto entries = Filled(PALETTEENTRY{0, 0, 0, 0});
    entries[7] = PALETTEENTRY{100, 100, 90, 0};
    entries[3] = PALETTEENTRY{100, 100, 110, 0};
    EXPECT_EQ(Nearest(100, 100, 100, entries.data()), 3);
}

TEST(NearestPaletteIndexTest, AnExactMatchEndsTheSearch) {
    auto entries = Filled(PALETTEENTRY{9, 9, 9, 0});
    entries[200] = PALETTEENTRY{10, 20, 30, 0};
    EXPECT_EQ(Nearest(10, 20, 30, entries.data()), 200);
    // Here every entry but 200 matches exactly, so the first of them has to win.
    EXPECT_EQ(Nearest(9, 9, 9, entries.data()), 0);
}

// One unit of green weighs 4, of blue 3, of red 2 (each squared).
TEST(NearestPaletteIndexTest, GreenWeighsMostThenBlueThenRed) {
    struct Case {
        PALETTEENTRY first;
        PALETTEENTRY second;
        int expected;
    };
    const Case cases[] = {
        {{10, 0, 0, 0}, {0, 10, 0, 0}, 1},   // red off by 10 beats green off by 10
        {{0, 0, 10, 0}, {0, 10, 0, 0}, 1},   // blue beats green
        {{10, 0, 0, 0}, {0, 0, 10, 0}, 1},   // red beats blue
        {{0, 0, 12, 0}, {0, 10, 0, 0}, 2},   // 3 × 144 = 432 > 4 × 100 = 400
        {{15, 0, 0, 0}, {0, 0, 12, 0}, 2},   // 2 × 225 = 450 > 3 × 144 = 432
    };
    for (const Case& c : cases) {
        // White is far from the black that is looked up, so only entries 1 and 2 compete.
        auto entries = Filled(PALETTEENTRY{255, 255, 255, 0});
        entries[1] = c.first;
        entries[2] = c.second;
        EXPECT_EQ(Nearest(0, 0, 0, entries.data()), c.expected);
    }
}

TEST_F(LookupTableTest, TheCornersOfTheCubeAreTheStaticBlackAndWhite) {
    EXPECT_EQ(Cell(0, 0, 0), 0);
    EXPECT_EQ(Cell(15, 15, 15), 255);
}

TEST_F(LookupTableTest, EachCellHoldsTheNearestEntryToItsLevelColour) {
    // Level n stands for the component 17 x n, so 15 gives 255. The steps of 5 and 3 thin out the
    // cells but still reach both 0 and 15.
    for (int red = 0; red < 16; ++red)
        for (int green = 0; green < 16; green += 5)
            for (int blue = 0; blue < 16; blue += 3)
                ASSERT_EQ(Cell(red, green, blue),
                          Nearest(BYTE(17 * red), BYTE(17 * green), BYTE(17 * blue), PaletteSnapshot.data()))
                    << red << "," << green << "," << blue;
}

TEST_F(LookupTableTest, ComponentsAreCutToTheirTopFourBitsNotRounded) {
    // 15 is nearer to level 1 (17) than to level 0, so rounding would give another cell.
    EXPECT_EQ(PaletteLookupIndex(15, 0, 0), PaletteLookupIndex(0, 0, 0));
    EXPECT_EQ(PaletteLookupIndex(0, 15, 15), 0);
    EXPECT_EQ(PaletteLookupIndex(16, 0, 0), 256);
    EXPECT_EQ(PaletteLookupIndex(0xAB, 0xCD, 0xEF), 0xACE);
}

TEST_F(LookupTableTest, RebuildingFollowsTheSnapshot) {
    PaletteSnapshot = Filled(PALETTEENTRY{0, 0, 0, 0});
    // One white entry among black ones: white must find 42, while black ties everywhere else and
    // goes to 0.
    PaletteSnapshot[42] = PALETTEENTRY{255, 255, 255, 0};
    BuildPaletteLookupTable();
    EXPECT_EQ(Cell(15, 15, 15), 42);
    EXPECT_EQ(Cell(0, 0, 0), 0);
}

TEST(PrepareIndexedOutputTest, GivesTheImageThePaletteAsItsColourTable) {
    std::vector<PALETTEENTRY> palette = TestPalette();
    palette[77] = PALETTEENTRY{1, 2, 3, 0};
    HPALETTE handle = picture_files::CreateTestPalette(palette);
    // The colour table follows the header directly, as in a DIB in memory.
    struct {
        BITMAPINFOHEADER header{};
        RGBQUAD colours[kPaletteSize]{};
    } image;
    PrepareIndexedOutput(&image.header, handle);
    DeleteObject(handle);

    EXPECT_EQ(image.header.biClrUsed, 256u);
    // Three different values show up a swap: PALETTEENTRY starts with red, RGBQUAD with blue.
    EXPECT_EQ(image.colours[77].rgbRed, 1);
    EXPECT_EQ(image.colours[77].rgbGreen, 2);
    EXPECT_EQ(image.colours[77].rgbBlue, 3);
    EXPECT_EQ(image.colours[255].rgbRed, 255);
    EXPECT_EQ(PaletteSnapshot[77].peBlue, 3);
    EXPECT_NE(PaletteLookupTable(), nullptr);
}

}  // namespace
