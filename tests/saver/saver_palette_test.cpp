// The shipped palette under the saver's own colour look-up: each of the
// display's static colours finds its own entry, so white is 255, not a
// fitted copy of it lower down.
#include <gtest/gtest.h>

#include "image/palette_table.h"
#include "image/shared_palette.h"

namespace {

TEST(ShippedPaletteTest, EachStaticColourLooksUpItsOwnEntry) {
    CPalette palette;
    ASSERT_TRUE(CreateSharedPalette(palette));
    PALETTEENTRY entries[kPaletteSize];
    ASSERT_EQ(palette.GetPaletteEntries(0, kPaletteSize, entries), UINT(kPaletteSize));
    const int staticEntries[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255};
    for (int entry : staticEntries) {
        const BYTE colour[3] = {entries[entry].peBlue, entries[entry].peGreen, entries[entry].peRed};
        EXPECT_EQ(int(NearestPaletteIndex(colour, entries)), entry);
    }
}

}  // namespace
