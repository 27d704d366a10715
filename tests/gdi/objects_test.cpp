/*
 * Exercises the object side of GDI: what a new context holds, how handles are selected, saved,
 * described and deleted, what a display of a given depth reports, and how BitBlt clips and copies.
 * The object tests follow a handle through its life: created, selected into a context, let go of,
 * deleted; a context or a saved state that still holds it blocks the last step. The device tests
 * run one body over several display depths. The BitBlt tests share a red 4×3 source and a black
 * 8×6 destination, painted before each test, so ink on the destination marks where the copy
 * reached.
 */
#include "canvas.h"
#include "support/case_names.h"

namespace gdi_test {
namespace {

using ObjectTest = GdiTest;

TEST_F(ObjectTest, NewMemoryContextStartsWithTheDocumentedState) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // MoveTo returns the position it leaves, packed into a DWORD, so zero here means that a new
    // context starts at the origin.
    EXPECT_EQ(MoveTo(dc, 5, 5), DWORD(MAKELONG(0, 0)));

    BITMAP bitmap{};
    // GetObject returns the bytes it wrote. The test stops here on failure, as the fields below
    // would then be zeros rather than a description.
    ASSERT_EQ(GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap), int(sizeof bitmap));
    EXPECT_EQ(bitmap.bmWidth, 1);
    EXPECT_EQ(bitmap.bmHeight, 1);
    EXPECT_EQ(bitmap.bmBitsPixel, 1);
    DeleteDC(dc);
}

TEST_F(ObjectTest, CompatibleBitmapTakesTheFormatOfItsContext) {
    UseDisplay(8);
    HDC screen = platform::gdi::CreateScreenDC();
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, 5, 3);
    // The memory context still holds its one-bit default bitmap, and a compatible bitmap follows
    // what is selected. Were the colour bitmap selected first, this one would have 8 bits as well.
    HBITMAP monochrome = CreateCompatibleBitmap(memory, 5, 3);
    BITMAP info{};
    GetObject(colour, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 8);
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    GetObject(monochrome, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1);

    SelectObject(memory, colour);
    const auto& pixels = platform::gdi::SurfaceOf(memory)->Pixels();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == kBlack; }));
    SelectObject(memory, monochrome);
    // SetPixel returns the colour really drawn. One bit leaves only white and black: channels
    // averaging 190 end up white, those averaging 90 black.
    EXPECT_EQ(SetPixel(memory, 0, 0, RGB(200, 180, 190)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(memory, 1, 0, RGB(90, 60, 120)), RGB(0, 0, 0));
    DeleteDC(memory);
    DeleteDC(screen);
    DeleteObject(colour);
    DeleteObject(monochrome);
    EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 10), nullptr);
}

TEST_F(ObjectTest, SelectingReturnsThePreviousObjectOfThatKind) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    // The pen comes back although the brush was selected after it, because each kind of object has
    // a place of its own in the context.
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)), nullptr) << "palettes need SelectPalette";
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    // The brush is still selected, so the context has to go before the brush can be deleted.
    DeleteDC(dc);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(ObjectTest, ObjectSelectedSomewhereCannotBeDeleted) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ previous = SelectObject(dc, pen);
    EXPECT_FALSE(DeleteObject(pen));
    // The saved state keeps its own hold on the pen, whatever is selected into the current state
    // afterwards.
    SaveDC(dc);
    SelectObject(dc, previous);
    EXPECT_FALSE(DeleteObject(pen)) << "a saved state still holds it";
    // Restoring removes the saved state but makes the pen current again, so it must be selected
    // out a second time before it can be deleted.
    RestoreDC(dc, -1);
    SelectObject(dc, previous);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObject(pen, 0, nullptr), 0) << "a deleted handle holds nothing";
    EXPECT_FALSE(DeleteObject(pen));
    DeleteDC(dc);
}

TEST_F(ObjectTest, DeletingAContextReleasesWhatItHeld) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    SelectObject(dc, brush);
    // The brush is still selected at this point. That it can be deleted afterwards shows that the
    // context's hold ended with the context.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(brush));
}

TEST_F(ObjectTest, StockObjectsSurviveDeletion) {
    for (int stock : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, ANSI_VAR_FONT,
                      DEFAULT_PALETTE}) {
        HGDIOBJ object = GetStockObject(stock);
        ASSERT_NE(object, nullptr) << stock;
        EXPECT_TRUE(DeleteObject(object));
        // With no buffer GetObject returns the size it would need, which is above zero only while
        // the handle is alive. DeleteObject reports success for a stock object without destroying
        // it.
        EXPECT_GT(GetObject(object, 0, nullptr), 0) << stock;
    }
    LOGBRUSH brush{};
    GetObject(GetStockObject(LTGRAY_BRUSH), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
    WORD entries = 0;
    // For a palette GetObject writes just the number of entries, as a WORD.
    GetObject(GetStockObject(DEFAULT_PALETTE), sizeof entries, &entries);
    EXPECT_EQ(entries, 20);
    EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST_F(ObjectTest, BitmapCanBeSelectedIntoOneContextAtATime) {
    HDC screen = platform::gdi::CreateScreenDC();
    HDC first = CreateCompatibleDC(screen);
    HDC second = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    // The default bitmap is kept because selecting it back is the way to free the other bitmap
    // while this context lives on.
    HGDIOBJ firstDefault = SelectObject(first, bitmap);
    EXPECT_NE(firstDefault, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(SelectObject(screen, bitmap), nullptr) << "only memory contexts hold bitmaps";
    SelectObject(first, firstDefault);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    DeleteDC(first);
    DeleteDC(second);
    DeleteDC(screen);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(ObjectTest, RestoreDCReturnsToANumberedStateAndDropsLaterOnes) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(1, 0, 0));
    const int first = SaveDC(dc);
    SetTextColor(dc, RGB(2, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    SaveDC(dc);
    SetTextColor(dc, RGB(3, 0, 0));
    // Two states are saved: red 1 with an opaque background, then red 2 with a transparent one.
    // Going back to the first brings back its values and discards the second too, so -1, the
    // latest saved state, finds nothing below.
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing is saved any more";
    DeleteDC(dc);
}

TEST_F(ObjectTest, GetObjectDescribesPensAndBrushes) {
    HPEN pen = CreatePen(PS_SOLID, 2, PALETTERGB(208, 0, 32));
    LOGPEN description{};
    EXPECT_EQ(GetObject(pen, sizeof description, &description), int(sizeof description));
    EXPECT_EQ(description.lopnWidth.x, 2);
    // The colour reads back with its palette-relative flag: a pen stores the COLORREF as given and
    // does not resolve it to a plain colour.
    EXPECT_EQ(description.lopnColor, PALETTERGB(208, 0, 32));
    DeleteObject(pen);
    LOGBRUSH hatched{2, 0, 0};
    EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);
}

struct CapsCase {
    int colourBits;
    int bitsPixel;
    bool palette;
};

std::string NameOfCase(const CapsCase& c) { return std::to_string(c.colourBits) + " bit display"; }

class DeviceCapsTest : public GdiTest, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(DeviceCapsTest, ReportTheDisplay) {
    const CapsCase caps = GetParam();
    UseDisplay(caps.colourBits);
    HDC screen = platform::gdi::CreateScreenDC();
    HDC memory = CreateCompatibleDC(screen);
    // The memory context holds a 1×1 monochrome bitmap, yet must report the depth and size of the
    // display, not those of its bitmap.
    for (HDC dc : {screen, memory}) {
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), caps.bitsPixel);
        EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 768);
        const int raster = GetDeviceCaps(dc, RASTERCAPS);
        EXPECT_EQ((raster & RC_PALETTE) != 0, caps.palette);
        EXPECT_EQ(raster & (RC_BITBLT | RC_DI_BITMAP | RC_STRETCHDIB), RC_BITBLT | RC_DI_BITMAP | RC_STRETCHDIB);
        // The size depends on having a palette, not on the depth: the 4 bit case expects 256
        // entries and 20 reserved ones just as the 8 bit case does.
        EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), caps.palette ? 256 : 0);
        EXPECT_EQ(GetDeviceCaps(dc, NUMRESERVED), caps.palette ? 20 : 0);
    }
    DeleteDC(memory);
    DeleteDC(screen);
}

INSTANTIATE_TEST_SUITE_P(Depths, DeviceCapsTest,
                         ::testing::Values(CapsCase{24, 24, false}, CapsCase{8, 8, true}, CapsCase{4, 4, true}),
                         testing_support::ByCaseName());

class BitBltTest : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        source.Fill(kRed);
        dest.Fill(kBlack);
    }
    Canvas source{4, 3};
    Canvas dest{8, 6};
};

TEST_F(BitBltTest, CopiesTheOverlapAndLeavesWhatLiesOutsideTheSource) {
    SetPixel(source.dc, 0, 0, RGB(0, 0, 255));
    // Asked for 6×5 pixels, the copy finds only 4×3 in the source. From (2, 1) these reach x 5 and
    // y 3, hence the exclusive bounds 6 and 4, and the call still succeeds.
    ASSERT_TRUE(BitBlt(dest.dc, 2, 1, 6, 5, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dest.At(2, 1), kBlue);
    EXPECT_EQ(dest.InkBounds(kBlack), (RECT{2, 1, 6, 4}));
}

TEST_F(BitBltTest, SourceOffsetAndDestinationClipApply) {
    IntersectClipRect(dest.dc, 0, 0, 3, 6);
    // This pixel would land on (3, 2), just outside the clip, so no blue arrives. The pixel at (2,
    // 2) comes from source (2, 2) and is red.
    SetPixel(source.dc, 3, 2, RGB(0, 0, 255));
    BitBlt(dest.dc, 1, 1, 3, 2, source.dc, 1, 1, SRCCOPY);
    EXPECT_EQ(dest.InkBounds(kBlack), (RECT{1, 1, 3, 3}));
    EXPECT_EQ(dest.At(2, 2), kRed);
}

TEST_F(BitBltTest, OverlappingCopyWithinOneSurfaceKeepsTheSource) {
    for (int x = 0; x < 8; ++x) {
        SetPixel(dest.dc, x, 0, RGB(x, 0, 0));
        SetPixel(dest.dc, x, 1, RGB(0, x, 0));
    }
    // Rows 0 and 1 move down by one, so row 1 is both read and written. Copied plainly from the
    // top, it would be overwritten before it was read, and row 2 would get the red ramp instead of
    // the green.
    BitBlt(dest.dc, 0, 1, 8, 2, dest.dc, 0, 0, SRCCOPY);
    // Shifts the red ramp right by one: x 3 in row 4 takes x 2 of row 1.
    BitBlt(dest.dc, 1, 4, 7, 1, dest.dc, 0, 1, SRCCOPY);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(GetPixel(dest.dc, x, 1), RGB(x, 0, 0));
        EXPECT_EQ(GetPixel(dest.dc, x, 2), RGB(0, x, 0));
    }
    EXPECT_EQ(GetPixel(dest.dc, 3, 4), RGB(2, 0, 0));
}

TEST_F(BitBltTest, ScreenContextIsNoSource) {
    HDC screen = platform::gdi::CreateScreenDC();
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 2, 2, screen, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(screen, 0, 0, 2, 2, dest.dc, 0, 0, SRCCOPY)) << "drawing on the screen context goes nowhere";
    // WHITENESS fills without reading a source, so a null source context is accepted.
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 2, 2, nullptr, 0, 0, WHITENESS));
    EXPECT_EQ(dest.At(1, 1), kWhite);
    DeleteDC(screen);
}

}  // namespace
}  // namespace gdi_test
