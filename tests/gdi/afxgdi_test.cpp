/*
 * Checks who owns a GDI handle held by the wrapper classes, and that selecting, drawing and
 * measuring through them work. An object or context deletes its handle at the end of its scope
 * unless Detach has handed it over, while a wrapper from FromHandle leaves its handle alone. The
 * ownership tests keep the raw handles and ask GDI afterwards whether they are still alive.
 */
#include "canvas.h"
#include "platform/afx/afxgdi.h"

namespace gdi_test {
namespace {

using ClassLibraryTest = GdiTest;

TEST_F(ClassLibraryTest, ObjectDeletesItsHandleUnlessDetached) {
    HGDIOBJ deleted = nullptr;
    HGDIOBJ kept = nullptr;
    {
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        CBrush brush(RGB(4, 5, 6));
        deleted = pen.GetSafeHandle();
        kept = brush.Detach();
        // GetObject returns 0 for a null handle too, so without this check the test below could
        // pass with no pen ever created.
        ASSERT_NE(deleted, nullptr);
    }
    // With no buffer, GetObject returns the size of the object's data, which is above zero for a
    // live handle and 0 for a deleted one.
    EXPECT_EQ(GetObject(deleted, 0, nullptr), 0);
    EXPECT_GT(GetObject(kept, 0, nullptr), 0);
    EXPECT_TRUE(DeleteObject(kept));
}

TEST_F(ClassLibraryTest, SelectObjectHandsBackThePreviousObjectForReselection) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* original = dc.SelectObject(&red);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->GetSafeHandle(), GetStockObject(BLACK_PEN));
    CPen* previous = dc.SelectObject(&blue);
    EXPECT_EQ(previous->GetSafeHandle(), red.GetSafeHandle());
    EXPECT_EQ(CPen::FromHandle(red.GetSafeHandle()), previous) << "one wrapper per handle";
    // Reselecting the original pen also takes blue out of the context, which has to happen before
    // blue is deleted.
    EXPECT_EQ(dc.SelectObject(original)->GetSafeHandle(), blue.GetSafeHandle());
    EXPECT_TRUE(blue.DeleteObject()) << "deselected, so it can go";
    EXPECT_EQ(dc.SelectStockObject(WHITE_PEN)->GetSafeHandle(), GetStockObject(BLACK_PEN));
}

TEST_F(ClassLibraryTest, TemporaryWrappersNeverDeleteTheirHandle) {
    CBrush brush(RGB(7, 8, 9));
    CBrush* temporary = CBrush::FromHandle(brush.GetSafeHandle());
    EXPECT_NE(temporary, &brush);
    EXPECT_EQ(temporary->GetSafeHandle(), brush.GetSafeHandle());
    EXPECT_EQ(CBrush::FromHandle(nullptr), nullptr);
    // The delete succeeds only if the handle is still alive, so it also shows that the temporary
    // wrapper has not deleted it.
    EXPECT_TRUE(brush.DeleteObject());
}

TEST_F(ClassLibraryTest, ContextDeletesItsDCUnlessDetached) {
    HDC deleted = nullptr;
    HDC kept = nullptr;
    {
        CDC owner;
        CDC lender;
        owner.CreateCompatibleDC(nullptr);
        lender.CreateCompatibleDC(&owner);
        deleted = owner.GetSafeHdc();
        kept = lender.Detach();
    }
    // A live context reports one plane, a deleted one 0. The detached context now belongs to the
    // test, which deletes it itself.
    EXPECT_EQ(GetDeviceCaps(deleted, PLANES), 0);
    EXPECT_EQ(GetDeviceCaps(kept, PLANES), 1);
    EXPECT_TRUE(DeleteDC(kept));
}

TEST_F(ClassLibraryTest, CanvasOfBitmapAndPaletteDrawsThroughTheContext) {
    UseDisplay(8);
    CDC screen;
    screen.Attach(platform::gdi::CreateScreenDC());
    CDC canvas;
    canvas.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 6, 4));
    CBitmap* saved = canvas.SelectObject(&bitmap);
    ASSERT_NE(saved, nullptr);

    // LOGPALETTE already contains one entry, so this block has room for three, of which two are
    // used.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 2;
    logical->palPalEntry[0] = PALETTEENTRY{208, 0, 32, 0};
    logical->palPalEntry[1] = PALETTEENTRY{96, 96, 96, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(logical));
    EXPECT_EQ(palette.GetEntryCount(), 2);
    CPalette* savedPalette = canvas.SelectPalette(&palette, FALSE);
    EXPECT_EQ(canvas.RealizePalette(), 2u);

    // PALETTERGB picks the nearest palette entry. From (100, 90, 100), the squared distance to
    // (96, 96, 96) is 16 + 36 + 16 = 68, and to (208, 0, 32) it is 24388, so the fill comes out as
    // the grey entry.
    CBrush grey(PALETTERGB(100, 90, 100));
    const RECT all{0, 0, 6, 4};
    canvas.FillRect(&all, &grey);
    EXPECT_EQ(GetPixel(canvas.GetSafeHdc(), 5, 3), RGB(96, 96, 96));

    // The palette and bitmap are destroyed before canvas, being declared after it, so both must be
    // deselected here for their handles to be deleted.
    canvas.SelectPalette(savedPalette, FALSE);
    canvas.SelectObject(saved);
}

TEST_F(ClassLibraryTest, TextExtentOfANulTerminatedTextMeasuresAllOfIt) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const SIZE whole = dc.GetTextExtent("Sydney");
    const SIZE counted = dc.GetTextExtent("Sydney", 6);
    EXPECT_EQ(whole.cx, counted.cx);
    EXPECT_EQ(whole.cy, counted.cy);
    EXPECT_GT(whole.cx, dc.GetTextExtent("Syd", 3).cx);
}

}  // namespace
}  // namespace gdi_test
