/*
 * Checks how DibImage finds, shares, draws and decodes pictures held as program resources or as
 * files in the Windows directory. Loading replaces whatever the image held, even when nothing is
 * found, and copies share one handle that is released with its last holder; IsHeld makes that
 * visible by trying to lock it. The drawing and JPEG tests also depend on the display depth, a
 * global setting, so their fixtures set or restore it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "image/dib_image.h"
#include "image/shared_palette.h"
#include "picture_files.h"
#include "platform/display.h"
#include "support/test_support.h"

namespace {

using picture_files::StripedPicture;

// The resource is released before returning, so the result serves for comparing addresses, not for
// reading.
const BYTE* ResourceData(const char* name) {
    HINSTANCE module = GetProgramInstance();
    HGLOBAL loaded = LoadResource(module, FindResource(module, name, MAKEINTRESOURCE(300)));
    auto* data = static_cast<const BYTE*>(LockResource(loaded));
    UnlockResource(loaded);
    FreeResource(loaded);
    return data;
}

// A held block or resource can be locked; a released one no longer can.
bool IsHeld(HGLOBAL handle) {
    if (!GlobalLock(handle)) return false;
    GlobalUnlock(handle);
    return true;
}

// Writes a bitmap file where a bare name is looked for last.
void WriteBareNameFile(const char* name, const picture_files::IndexedPicture& picture) {
    std::filesystem::create_directories(GetWindowsDirectoryPath());
    picture_files::WriteFile(std::string(GetWindowsDirectoryPath()) + "/" + name, picture_files::BitmapFile(picture));
}

TEST(DibImageTest, ABitmapResourceIsUsedInPlace) {
    DibImage image;
    EXPECT_TRUE(image.LoadDib("PICTURE"));
    EXPECT_EQ(image.GetWidth(), 13);
    EXPECT_EQ(image.GetHeight(), 7);
    // An equal address shows that the image points into the resource, just past its file header,
    // and made no copy.
    EXPECT_EQ(reinterpret_cast<const BYTE*>(image.Header()), ResourceData("PICTURE") + sizeof(BITMAPFILEHEADER));
}

TEST(DibImageTest, LoadingWithoutAPictureToShow) {
    struct Case {
        const char* name;
        BOOL result;
    };
    // A resource that is no bitmap and a null name fail, while a name found nowhere counts as
    // success with an empty image. PICTURE is loaded first in each round to show that the old
    // picture goes.
    const Case cases[] = {{"PHOTO", FALSE}, {nullptr, FALSE}, {"NOSUCHPICTURE", TRUE}};
    for (const Case& c : cases) {
        DibImage image;
        ASSERT_TRUE(image.LoadDib("PICTURE"));
        EXPECT_EQ(image.LoadDib(c.name), c.result) << (c.name ? c.name : "null");
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_EQ(image.GetWidth(), 0);
        EXPECT_EQ(image.GetHeight(), 0);
    }
    DibImage image;
    EXPECT_FALSE(image.LoadJpeg(nullptr));
    EXPECT_TRUE(image.LoadJpeg("NOSUCHPICTURE"));
    EXPECT_TRUE(image.IsEmpty());
}

TEST(DibImageTest, AMissingResourceIsLookedForAsAFile) {
    auto picture = StripedPicture(9, 5);
    WriteBareNameFile("SKETCH.BMP", picture);
    DibImage image;
    EXPECT_TRUE(image.LoadDib("SKETCH.BMP"));
    EXPECT_EQ(image.GetWidth(), 9);
    EXPECT_EQ(image.GetHeight(), 5);
    std::filesystem::remove(std::string(GetWindowsDirectoryPath()) + "/SKETCH.BMP");
}

TEST(DibImageTest, ACopyKeepsThePictureItSharedAfterTheOriginalReloads) {
    WriteBareNameFile("COPIED.BMP", StripedPicture(9, 5));
    DibImage original;
    ASSERT_TRUE(original.LoadDib("COPIED.BMP"));
    HGLOBAL shared = original.Handle();
    {
        // The original lets go of the block when it loads PICTURE, so inside this scope the copy
        // alone keeps it; leaving the scope must release it.
        DibImage copy(original);
        ASSERT_TRUE(original.LoadDib("PICTURE"));
        EXPECT_EQ(original.GetWidth(), 13);
        EXPECT_EQ(copy.GetWidth(), 9);
        EXPECT_EQ(copy.Handle(), shared);
        EXPECT_TRUE(IsHeld(shared));
    }
    EXPECT_FALSE(IsHeld(shared));
    std::filesystem::remove(std::string(GetWindowsDirectoryPath()) + "/COPIED.BMP");
}

TEST(DibImageTest, AssignmentSharesAndSelfAssignmentKeeps) {
    DibImage first;
    ASSERT_TRUE(first.LoadDib("PICTURE"));
    HGLOBAL resource = first.Handle();
    DibImage& alias = first;
    // Releasing the old block before taking the new one would lose the picture here, since both
    // are the same.
    first = alias;
    EXPECT_EQ(first.GetWidth(), 13);
    EXPECT_TRUE(IsHeld(resource));

    DibImage second;
    ASSERT_TRUE(second.LoadDib("FLAG"));
    HGLOBAL flag = second.Handle();
    second = first;
    EXPECT_FALSE(IsHeld(flag));
    EXPECT_EQ(second.Header(), first.Header());
    first = DibImage();
    EXPECT_TRUE(IsHeld(resource));
    EXPECT_EQ(second.GetWidth(), 13);
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::display::Configure(0, 0, 24);
        m_dc = CreateCompatibleDC(nullptr);
        HDC screen = GetDC(nullptr);
        // The bitmap is made for the screen, because a new memory context holds a monochrome one
        // and would yield the same.
        m_bitmap = CreateCompatibleBitmap(screen, 64, 48);
        ReleaseDC(nullptr, screen);
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    void TearDown() override {
        // A bitmap shouldn't be deleted while it is selected, so the previous one goes back first.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }

    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

COLORREF ColourOf(BYTE index) {
    PALETTEENTRY entry = picture_files::TestPalette()[index];
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

TEST_F(DrawTest, ARunLengthPictureDrawsAtItsOwnSize) {
    DibImage flag;
    ASSERT_TRUE(flag.LoadDib("FLAG"));
    DWORD compression = flag.Header()->biCompression;  // the header stands unaligned in the resource
    ASSERT_EQ(compression, DWORD(BI_RLE8));
    EXPECT_TRUE(flag.Draw(m_dc, 5, 7));
    // At (5, 7) a picture of 30 by 24 covers columns 5 to 34 and rows 7 to 30. The last check
    // takes one pixel just outside each side, which must still be black.
    auto picture = StripedPicture(30, 24);
    EXPECT_EQ(GetPixel(m_dc, 5, 7), ColourOf(picture.indices[0]));
    EXPECT_EQ(GetPixel(m_dc, 34, 30), ColourOf(picture.indices.back()));
    for (auto [x, y] : {std::pair{4, 7}, {35, 7}, {5, 6}, {5, 31}}) EXPECT_EQ(GetPixel(m_dc, x, y), RGB(0, 0, 0)) << x << "," << y;
}

TEST_F(DrawTest, NothingToDrawOrNowhereToDrawIt) {
    DibImage empty;
    EXPECT_FALSE(empty.Draw(m_dc, 0, 0));
    DibImage picture;
    ASSERT_TRUE(picture.LoadDib("PICTURE"));
    EXPECT_FALSE(picture.Draw(nullptr, 0, 0));
    EXPECT_TRUE(picture.Draw(m_dc, 0, 0));
}

TEST(MakePaletteTest, ThePaletteHoldsTheColourTable) {
    DibImage empty;
    EXPECT_EQ(empty.MakePalette(), nullptr);

    DibImage picture;
    ASSERT_TRUE(picture.LoadDib("PICTURE"));
    HPALETTE palette = picture.MakePalette();
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[256];
    ASSERT_EQ(GetPaletteEntries(palette, 0, 256, entries), 256u);
    std::vector<PALETTEENTRY> expected = picture_files::TestPalette();
    for (int i : {0, 10, 100, 245, 255}) {
        // A bitmap's colour table stores blue before red while PALETTEENTRY starts with red, so
        // comparing channel by channel shows a swap.
        EXPECT_EQ(entries[i].peRed, expected[i].peRed) << i;
        EXPECT_EQ(entries[i].peGreen, expected[i].peGreen) << i;
        EXPECT_EQ(entries[i].peBlue, expected[i].peBlue) << i;
        EXPECT_EQ(entries[i].peFlags, 0) << i;
    }
    DeleteObject(palette);
}

class LoadJpegTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The depth is global and a test here lowers it to 8, so later tests need 24 back.
        platform::display::Configure(0, 0, 24);
        m_palette.DeleteObject();
    }
    CPalette m_palette;
};

TEST_F(LoadJpegTest, TheDepthFollowsTheDisplayAndTheDecodePalette) {
    ASSERT_TRUE(CreateSharedPalette(m_palette));
    struct Case {
        int displayBits;
        bool decodePalette;
        int imageBits;
    };
    // Of these cases, the 8-bit display with a palette alone gives 8 bits; without a palette the
    // picture stays at 24 even on that display.
    for (Case c : {Case{24, true, 24}, Case{8, false, 24}, Case{8, true, 8}}) {
        platform::display::Configure(0, 0, c.displayBits);
        DibImage photo;
        EXPECT_TRUE(photo.LoadJpeg("PHOTO", c.decodePalette ? static_cast<HPALETTE>(m_palette.GetSafeHandle()) : nullptr));
        ASSERT_FALSE(photo.IsEmpty());
        EXPECT_EQ(photo.GetWidth(), 16);
        EXPECT_EQ(photo.GetHeight(), 8);
        EXPECT_EQ(photo.Header()->biBitCount, c.imageBits) << c.displayBits << " " << c.decodePalette;
    }
}

TEST_F(LoadJpegTest, ABitmapResourceDecodesToNothing) {
    testing_support::ClearMessageBoxes();
    DibImage image;
    EXPECT_TRUE(image.LoadJpeg("PICTURE"));
    // A failed decode still returns TRUE, so callers must test IsEmpty to know whether there is a
    // picture.
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(testing_support::MessageBoxes().size(), 1u);
}

}  // namespace
