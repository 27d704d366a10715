// A surface nothing has drawn on is black, so black drawn there is not
// written at all (a full-screen window's margins then leave its fresh pages
// untouched). Every call that writes must end that: black drawn after it
// has to show, or what it drew would stay on the screen.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "canvas.h"
#include "platform/drawing.h"

namespace gdi_test {
namespace {

// The window surface, the bitmap and the white source share this size, and FillBlack covers
// exactly this square. A drawing has to leave something other than black inside it.
constexpr int kSize = 12;

// A 24-bit DIB of one colour, for the calls that draw DIBs.
class WhiteDib {
public:
    WhiteDib() {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = 4;
        header.biHeight = 4;
        header.biPlanes = 1;
        header.biBitCount = 24;
        header.biCompression = BI_RGB;
        // Only the header is filled in; a 24-bit BI_RGB image needs no colour table.
        std::memcpy(&info_, &header, sizeof header);
        // Four pixels of three bytes make 12 bytes a row, already a multiple of four, so the rows
        // need no padding. Setting each byte to 0xFF makes the pixels white.
        bits_.assign(4 * 12, 0xFF);
    }
    const BITMAPINFO* Info() const { return &info_; }
    const void* Bits() const { return bits_.data(); }

private:
    BITMAPINFO info_{};
    std::vector<uint8_t> bits_;
};

// What may be drawn on: a window's surface, or a bitmap in a memory context.
struct Target {
    const char* name;
    // Returns the context to draw on. The argument receives the surface if the caller is to hold
    // it, or null if the context's bitmap is the caller's to delete.
    std::function<HDC(std::shared_ptr<platform::gdi::Surface>&)> make;
};

HDC OnWindowSurface(std::shared_ptr<platform::gdi::Surface>& surface) {
    surface = std::make_shared<platform::gdi::Surface>(kSize, kSize);
    return platform::gdi::CreateSurfaceDC(surface);
}

class BlankSurfaceTest : public GdiTest {
protected:
    void TearDown() override {
        // Puts the setting back to zero before the base class cleans up, so that the drawing which
        // recalls a kept stretch does not affect later tests.
        platform::drawing::KeepStretchedAreas(0);
        GdiTest::TearDown();
    }

    static void FillBlack(HDC dc) {
        const RECT all{0, 0, kSize, kSize};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    // Reads the surface's pixels directly instead of through GDI calls, and compares whole 32-bit
    // values with kBlack.
    static bool AllBlack(const platform::gdi::Surface& surface) {
        const platform::gdi::PixelRows& pixels = surface.Pixels();
        return std::all_of(pixels.begin(), pixels.end(), [](uint32_t pixel) { return pixel == kBlack; });
    }

    Canvas white{kSize, kSize};
    WhiteDib dib;
};

// One drawing call to try. It has to leave at least one pixel that is not black, since the test
// checks for that before it fills with black again.
struct Drawing {
    const char* name;
    std::function<void(HDC dc, const Canvas& white, const WhiteDib& dib)> draw;
};

// Runs each drawing on each target between two black fills. The first fill leaves a fresh window
// surface blank, so the drawing is the first real write. If that write did not end the blank
// state, the second fill would be dropped and the drawing's pixels would still be there at the
// last check.
TEST_F(BlankSurfaceTest, BlackDrawnAfterAnyDrawingShows) {
    white.Fill(kWhite);
    const auto whiteBrush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const std::vector<Drawing> drawings = {
        {"FillRect", [&](HDC dc, const Canvas&, const WhiteDib&) {
             const RECT square{2, 2, 6, 6};
             FillRect(dc, &square, whiteBrush);
         }},
        {"FrameRect", [&](HDC dc, const Canvas&, const WhiteDib&) {
             const RECT square{2, 2, 6, 6};
             FrameRect(dc, &square, whiteBrush);
         }},
        {"PatBlt WHITENESS", [](HDC dc, const Canvas&, const WhiteDib&) { PatBlt(dc, 1, 1, 3, 3, WHITENESS); }},
        {"PatBlt DSTINVERT", [](HDC dc, const Canvas&, const WhiteDib&) { PatBlt(dc, 1, 1, 3, 3, DSTINVERT); }},
        {"Rectangle", [&](HDC dc, const Canvas&, const WhiteDib&) {
             // The context's default pen is black, so the white interior from this brush is what
             // shows.
             Selected brush(dc, CreateSolidBrush(RGB(255, 255, 255)));
             Rectangle(dc, 1, 1, 8, 8);
         }},
        {"Ellipse", [&](HDC dc, const Canvas&, const WhiteDib&) {
             Selected pen(dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
             Ellipse(dc, 1, 1, 10, 10);
         }},
        {"LineTo", [](HDC dc, const Canvas&, const WhiteDib&) {
             Selected pen(dc, CreatePen(PS_SOLID, 2, RGB(255, 255, 255)));
             MoveToEx(dc, 0, 5, nullptr);
             LineTo(dc, kSize, 5);
         }},
        {"Polyline", [](HDC dc, const Canvas&, const WhiteDib&) {
             Selected pen(dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
             const POINT points[] = {{0, 0}, {6, 6}, {0, 11}};
             Polyline(dc, points, 3);
         }},
        {"SetPixel", [](HDC dc, const Canvas&, const WhiteDib&) { SetPixel(dc, 3, 4, RGB(255, 255, 255)); }},
        {"TextOut", [](HDC dc, const Canvas&, const WhiteDib&) {
             // The default text colour is black, which would not show on the black fill.
             SetTextColor(dc, RGB(255, 255, 255));
             SetBkMode(dc, TRANSPARENT);
             TextOut(dc, 0, 0, "W", 1);
         }},
        {"DrawText", [](HDC dc, const Canvas&, const WhiteDib&) {
             // The other way round from TextOut: the letter keeps its default black, and the
             // opaque white background behind it is what shows.
             SetBkColor(dc, RGB(255, 255, 255));
             SetBkMode(dc, OPAQUE);
             RECT box{0, 0, kSize, kSize};
             DrawText(dc, "i", 1, &box, DT_LEFT);
         }},
        {"BitBlt", [](HDC dc, const Canvas& white, const WhiteDib&) {
             BitBlt(dc, 2, 2, 4, 4, white.dc, 0, 0, SRCCOPY);
         }},
        {"StretchBlt HALFTONE", [](HDC dc, const Canvas& white, const WhiteDib&) {
             // This stretch enlarges 6 by 6 to 9 by 9, and the COLORONCOLOR one shrinks 8 by 8 to
             // 4 by 4, so both directions are tried.
             SetStretchBltMode(dc, HALFTONE);
             StretchBlt(dc, 0, 0, 9, 9, white.dc, 0, 0, 6, 6, SRCCOPY);
         }},
        {"StretchBlt COLORONCOLOR", [](HDC dc, const Canvas& white, const WhiteDib&) {
             SetStretchBltMode(dc, COLORONCOLOR);
             StretchBlt(dc, 0, 0, 4, 4, white.dc, 0, 0, 8, 8, SRCCOPY);
         }},
        {"StretchDIBits", [](HDC dc, const Canvas&, const WhiteDib& dib) {
             StretchDIBits(dc, 0, 0, 8, 8, 0, 0, 4, 4, dib.Bits(), dib.Info(), DIB_RGB_COLORS, SRCCOPY);
         }},
        {"SetDIBitsToDevice", [](HDC dc, const Canvas&, const WhiteDib& dib) {
             SetDIBitsToDevice(dc, 3, 3, 4, 4, 0, 0, 0, 4, dib.Bits(), dib.Info(), DIB_RGB_COLORS);
         }},
        // A result kept from the same stretch before is only named on the
        // surface, its rows not written: that shows too.
        {"a kept stretch recalled", [](HDC dc, const Canvas& white, const WhiteDib&) {
             platform::drawing::KeepStretchedAreas(size_t(1) << 20);
             Canvas scratch{kSize, kSize};
             SetStretchBltMode(scratch.dc, HALFTONE);
             SetStretchBltMode(dc, HALFTONE);
             // Makes the same stretch twice on the scratch canvas, so the one on dc repeats it
             // with equal source, sizes and mode and can be answered from a kept result. A change
             // to one of the two calls has to be made in the other.
             for (int round = 0; round < 2; ++round) StretchBlt(scratch.dc, 0, 0, 9, 9, white.dc, 0, 0, 6, 6, SRCCOPY);
             StretchBlt(dc, 0, 0, 9, 9, white.dc, 0, 0, 6, 6, SRCCOPY);
         }},
    };
    const std::vector<Target> targets = {
        {"a window's surface", OnWindowSurface},
        {"a bitmap", [](std::shared_ptr<platform::gdi::Surface>& surface) {
             HDC screen = platform::gdi::CreateScreenDC();
             HDC dc = CreateCompatibleDC(screen);
             // The bitmap is made compatible with the screen, not with dc: a new memory context
             // holds a one-by-one monochrome bitmap, and one compatible with that would be
             // monochrome too.
             SelectObject(dc, CreateCompatibleBitmap(screen, kSize, kSize));
             DeleteDC(screen);
             // Null tells the loop that no surface is held and that it has to delete the bitmap
             // itself.
             surface = nullptr;
             return dc;
         }},
    };
    for (const Target& target : targets) {
        for (const Drawing& drawing : drawings) {
            SCOPED_TRACE(std::string(drawing.name) + " on " + target.name);
            std::shared_ptr<platform::gdi::Surface> kept;
            HDC dc = target.make(kept);
            FillBlack(dc);
            drawing.draw(dc, white, dib);
            // Without this check, a drawing that did nothing would pass the test, as the surface
            // would simply have stayed black.
            EXPECT_FALSE(AllBlack(*platform::gdi::SurfaceOf(dc))) << "nothing was drawn";
            FillBlack(dc);
            EXPECT_TRUE(AllBlack(*platform::gdi::SurfaceOf(dc)));
            // The bitmap has to be fetched while the context still exists, and is deleted after
            // the context so that it is no longer selected. A window's surface is released through
            // kept instead.
            HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
            DeleteDC(dc);
            if (!kept) DeleteObject(bitmap);
            // Set back after each drawing, so that the next target starts without kept stretches.
            // The plain HALFTONE case makes the same 6 to 9 stretch and would otherwise be open to
            // a recall as well.
            platform::drawing::KeepStretchedAreas(0);
        }
    }
}

// The saver's first paint: the margins of a window's surface are drawn
// black before anything else, and its memory is never written for them.
TEST_F(BlankSurfaceTest, BlackOnASurfaceNothingHasDrawnOnWritesNothing) {
    std::shared_ptr<platform::gdi::Surface> surface;
    HDC dc = OnWindowSurface(surface);
    FillBlack(dc);
    // A second way of drawing black, through a raster operation instead of a brush, which must
    // leave the surface blank as well.
    PatBlt(dc, 0, 0, kSize, kSize, BLACKNESS);
    EXPECT_TRUE(surface->Blank());
    // SetPixel counts as a write even when the colour is black, so a single pixel that changes
    // nothing visible ends the blank state.
    SetPixel(dc, 0, 0, RGB(0, 0, 0));
    EXPECT_FALSE(surface->Blank());
    DeleteDC(dc);
}

}  // namespace
}  // namespace gdi_test
