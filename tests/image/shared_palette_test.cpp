/*
 * Compares the palette the program creates with the 256 colours of the image tests, entry by
 * entry.
 */
#include <gtest/gtest.h>

#include "image/shared_palette.h"
#include "picture_files.h"

namespace {

TEST(SharedPaletteTest, IsTheColourTableOfThePalettePicture) {
    CPalette palette;
    ASSERT_TRUE(CreateSharedPalette(palette));
    ASSERT_EQ(palette.GetEntryCount(), 256);
    PALETTEENTRY entries[256];
    palette.GetPaletteEntries(0, 256, entries);
    std::vector<PALETTEENTRY> expected = picture_files::TestPalette();
    // Only the colours have to agree, so peFlags is left out; the streamed index names the first
    // slot that differs.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(entries[i].peRed, expected[i].peRed) << i;
        ASSERT_EQ(entries[i].peGreen, expected[i].peGreen) << i;
        ASSERT_EQ(entries[i].peBlue, expected[i].peBlue) << i;
    }
}

}  // namespace
