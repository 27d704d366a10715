/*
 * Checks how colours become pixels on an 8 bit display, reading results back from the system
 * palette or from a filled canvas. Selecting a palette only attaches it to the context; realising
 * it in the foreground claims system entries, and in the background maps it onto those already
 * there. Drawing then sends plain colours to the static entries and palette-relative ones through
 * the selected palette. What one realisation claims stays for the next, so the order of calls
 * within a test decides the values it expects.
 */
#include "canvas.h"

namespace gdi_test {
namespace {

using platform::gdi::StaticColour;

// A palette laid out like the saver's shared palette: the twenty static
// colours at their system positions and 236 colours of its own between them,
// among them the saver's red (208, 0, 32) at entry 10.
std::vector<PALETTEENTRY> SharedPaletteEntries() {
    std::vector<PALETTEENTRY> entries(256);
    for (int i = 0; i < 256; ++i) {
        // Red equals the index, so these colours are all distinct; entry 100, for example, is
        // (100, 51, 155).
        entries[size_t(i)] = PALETTEENTRY{BYTE(i), BYTE(i / 2 + 1), BYTE(255 - i), 0};
    }
    for (int i = 0; i < 20; ++i) {
        // Static colours 0 to 9 go to entries 0 to 9, and 10 to 19 to entries 246 to 255.
        entries[size_t(i < 10 ? i : 236 + i)] = StaticColour(i);
    }
    entries[10] = PALETTEENTRY{208, 0, 32, 0};
    return entries;
}

HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
    // LOGPALETTE ends in an array declared with one entry, so the real entries run on past the
    // struct and need a larger block. CreatePalette copies them; the caller owns the handle
    // returned.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(entries.size());
    std::copy(entries.begin(), entries.end(), palette->palPalEntry);
    return CreatePalette(palette);
}

// Red goes into the high byte, as in canvas pixels and unlike a COLORREF: (1, 2, 3) becomes
// 0x010203.
uint32_t Rgb(const PALETTEENTRY& entry) { return platform::gdi::Rgb32(entry); }

class PaletteTest : public GdiTest {
protected:
    void SetUp() override {
        UseDisplay(8);
        // Held by pointer so that it is made after the display depth is set; a plain member would
        // be constructed before SetUp runs.
        canvas = std::make_unique<Canvas>(4, 4);
        shared = MakePalette(SharedPaletteEntries());
    }
    void TearDown() override {
        // A selected palette cannot be deleted, so the default one takes its place first.
        SelectPalette(canvas->dc, GetStockObject(DEFAULT_PALETTE), FALSE);
        canvas.reset();
        DeleteObject(shared);
    }
    // The pixel a brush of that colour fills with.
    uint32_t Filled(COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT all{0, 0, 4, 4};
        FillRect(canvas->dc, &all, brush);
        DeleteObject(brush);
        return canvas->At(1, 1);
    }
    std::vector<PALETTEENTRY> System() {
        std::vector<PALETTEENTRY> entries(256);
        EXPECT_EQ(GetSystemPaletteEntries(canvas->dc, 0, 256, entries.data()), 256u);
        return entries;
    }

    std::unique_ptr<Canvas> canvas;
    HPALETTE shared = nullptr;
};

TEST_F(PaletteTest, ForegroundRealisationCountsTheEntriesItChanges) {
    SelectPalette(canvas->dc, shared, FALSE);
    // 256 entries less the 20 static colours, which are already in place.
    EXPECT_EQ(RealizePalette(canvas->dc), 236u);
    EXPECT_EQ(RealizePalette(canvas->dc), 0u) << "the same palette again changes nothing";

    const std::vector<PALETTEENTRY> entries = SharedPaletteEntries();
    const std::vector<PALETTEENTRY> system = System();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(Rgb(system[size_t(i)]), Rgb(entries[size_t(i)])) << "entry " << i;
    }

    HPALETTE other = MakePalette({{1, 2, 3, 0}, {255, 255, 255, 0}, {4, 5, 6, 0}});
    SelectPalette(canvas->dc, other, TRUE);
    EXPECT_EQ(RealizePalette(canvas->dc), 0u) << "a background palette changes nothing";
    EXPECT_EQ(Rgb(System()[10]), Rgb(entries[10]));
    SelectPalette(canvas->dc, other, FALSE);
    // The two colours of its own take entries 10 and 11, the first after the lower static ones.
    EXPECT_EQ(RealizePalette(canvas->dc), 2u) << "white reuses the static entry";
    EXPECT_EQ(Rgb(System()[10]), 0x010203u);
    EXPECT_EQ(Rgb(System()[11]), 0x040506u);
    SelectPalette(canvas->dc, shared, FALSE);
    // Only entries 10 and 11 were overwritten; the others still hold the shared palette's colours.
    EXPECT_EQ(RealizePalette(canvas->dc), 2u);
    DeleteObject(other);
}

// Realized again in the background, a palette maps onto the system palette
// as it stands then, not as it stood the first time.
TEST_F(PaletteTest, BackgroundRealisationFollowsTheSystemPalette) {
    HPALETTE background = MakePalette({{1, 2, 3, 0}});
    HPALETTE foreground = MakePalette({{1, 2, 3, 0}});
    SelectPalette(canvas->dc, background, TRUE);
    RealizePalette(canvas->dc);
    EXPECT_EQ(Filled(PALETTEINDEX(0)), 0x000000u) << "the nearest static colour";
    RealizePalette(canvas->dc);
    EXPECT_EQ(Filled(PALETTEINDEX(0)), 0x000000u);

    // An equal colour under another handle, realised in the foreground, puts an exact (1, 2, 3)
    // into the system palette for the background one to find.
    SelectPalette(canvas->dc, foreground, FALSE);
    RealizePalette(canvas->dc);
    SelectPalette(canvas->dc, background, TRUE);
    RealizePalette(canvas->dc);
    EXPECT_EQ(Filled(PALETTEINDEX(0)), 0x010203u) << "the entry the other palette claimed";
    SelectPalette(canvas->dc, GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(background);
    DeleteObject(foreground);
}

TEST_F(PaletteTest, StaticColoursStayAtTheirPositions) {
    SelectPalette(canvas->dc, MakePalette({{9, 9, 9, 0}}), FALSE);
    RealizePalette(canvas->dc);
    const std::vector<PALETTEENTRY> system = System();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Rgb(system[size_t(i < 10 ? i : 236 + i)]), Rgb(StaticColour(i)));
    }
    EXPECT_EQ(Rgb(StaticColour(9)), 0xA6CAF0u);
    EXPECT_EQ(Rgb(StaticColour(10)), 0xFFFBF0u);
    // The palette's handle was not stored above; SelectPalette hands it back as the previous one,
    // by then free to be deleted.
    DeleteObject(SelectPalette(canvas->dc, GetStockObject(DEFAULT_PALETTE), FALSE));
}

TEST_F(PaletteTest, PaletteRelativeColourDrawsInTheNearestEntryOfTheSelectedPalette) {
    SelectPalette(canvas->dc, shared, FALSE);
    RealizePalette(canvas->dc);
    // (209, 1, 30) differs from entry 10, (208, 0, 32), by only 1, 1 and 2.
    EXPECT_EQ(Filled(PALETTERGB(209, 1, 30)), 0xD00020u);
    EXPECT_EQ(Filled(PALETTEINDEX(10)), 0xD00020u);
    EXPECT_EQ(Filled(PALETTERGB(0, 0, 0)), kBlack);
}

TEST_F(PaletteTest, PlainColourDrawsInTheNearestStaticColour) {
    SelectPalette(canvas->dc, shared, FALSE);
    RealizePalette(canvas->dc);
    // The same colour without the palette flag passes over the closer entry 10 and goes to static
    // red.
    EXPECT_EQ(Filled(RGB(209, 1, 30)), 0xFF0000u);
    // In squared distance (192, 220, 192) is 1568 away and plain grey 192 is 2352. For 200 below,
    // the grey wins with 192 against 528.
    EXPECT_EQ(Filled(RGB(220, 220, 220)), 0xC0DCC0u) << "nearer the green-tinged grey";
    EXPECT_EQ(Filled(RGB(200, 200, 200)), 0xC0C0C0u);
}

TEST_F(PaletteTest, PensAndTextFollowTheSameRules) {
    SelectPalette(canvas->dc, shared, FALSE);
    RealizePalette(canvas->dc);
    Selected pen(canvas->dc, CreatePen(PS_SOLID, 1, PALETTERGB(209, 1, 30)));
    MoveTo(canvas->dc, 0, 0);
    LineTo(canvas->dc, 2, 0);
    EXPECT_EQ(canvas->At(0, 0), 0xD00020u);
    // SetPixel returns the colour drawn, here static red, as the colour given is a plain one.
    EXPECT_EQ(SetPixel(canvas->dc, 3, 3, RGB(250, 5, 5)), RGB(255, 0, 0));
}

TEST_F(PaletteTest, NearestEntryTiesGoToTheLowerIndex) {
    HPALETTE reds = MakePalette({{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}});
    // 5 lies equally far from 0 and 10, and 15 from 10 and 20. Drawing with PALETTERGB below must
    // settle the tie the same way.
    EXPECT_EQ(GetNearestPaletteIndex(reds, RGB(5, 0, 0)), 0u);
    EXPECT_EQ(GetNearestPaletteIndex(reds, RGB(15, 0, 0)), 1u);
    SelectPalette(canvas->dc, reds, FALSE);
    RealizePalette(canvas->dc);
    EXPECT_EQ(Filled(PALETTERGB(15, 0, 0)), 0x0A0000u);
    SelectPalette(canvas->dc, GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(reds);
}

TEST_F(PaletteTest, UnrealisedPaletteMapsOntoTheSystemPaletteAsItIs) {
    SelectPalette(canvas->dc, shared, FALSE);
    // Without RealizePalette the system palette holds no entry for this red, so even an exact
    // colour of the selected palette falls to static red.
    EXPECT_EQ(Filled(PALETTERGB(208, 0, 32)), 0xFF0000u);
}

TEST_F(PaletteTest, DibColourTableMapsToTheNearestSystemColours) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 1, 1, 8, BI_RGB, 0, 0, 0, 1, 0};
    // RGBQUAD puts blue first, so this is red 207, green 1, blue 33, close to the shared palette's
    // entry 10.
    info.bmiColors[0] = RGBQUAD{33, 1, 207, 0};
    const BYTE bits[4]{0, 0, 0, 0};
    const auto draw = [&] {
        StretchDIBits(canvas->dc, 0, 0, 1, 1, 0, 0, 1, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY);
        return canvas->At(0, 0);
    };
    EXPECT_EQ(draw(), 0xFF0000u) << "before the palette is realised only the statics are near";
    SelectPalette(canvas->dc, shared, FALSE);
    RealizePalette(canvas->dc);
    EXPECT_EQ(draw(), 0xD00020u);

    // The same colour as a 24 bit pixel, blue first; the fourth byte pads the row to a multiple of
    // four.
    BYTE bgr[4]{33, 1, 207, 0};
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biClrUsed = 0;
    // Clears the pixel left by the draw before, which already had the expected colour.
    canvas->Fill(kBlack);
    StretchDIBits(canvas->dc, 0, 0, 1, 1, 0, 0, 1, 1, bgr, &info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas->At(0, 0), 0xD00020u);
}

TEST_F(PaletteTest, TrueColourDisplayDrawsColoursExactly) {
    UseDisplay(24);
    SelectPalette(canvas->dc, shared, FALSE);
    EXPECT_EQ(RealizePalette(canvas->dc), 0u);
    EXPECT_EQ(GetSystemPaletteEntries(canvas->dc, 0, 0, nullptr), 0u);
    EXPECT_EQ(Filled(PALETTERGB(209, 1, 30)), 0xD1011Eu);
    EXPECT_EQ(Filled(RGB(209, 1, 30)), 0xD1011Eu);
    // An index still needs the selected palette, even where colours are otherwise drawn as given.
    EXPECT_EQ(Filled(PALETTEINDEX(10)), 0xD00020u);
}

TEST_F(PaletteTest, EntriesReadBackAsCreated) {
    PALETTEENTRY entries[3]{};
    EXPECT_EQ(GetPaletteEntries(shared, 0, 0, nullptr), 256u);
    // Only entries 254 and 255 are left from there, so two are copied, the second being static
    // white.
    EXPECT_EQ(GetPaletteEntries(shared, 254, 3, entries), 2u);
    EXPECT_EQ(Rgb(entries[1]), 0xFFFFFFu);
    EXPECT_EQ(GetPaletteEntries(shared, 300, 3, entries), 0u);
    // SelectPalette returns the previous palette, which is not null, so the handle passed on is
    // the shared one, now selected. TearDown deletes it after selecting it out.
    EXPECT_FALSE(DeleteObject(SelectPalette(canvas->dc, shared, FALSE) ? shared : nullptr))
        << "a selected palette is not deleted";
}

}  // namespace
}  // namespace gdi_test
