// The saver window: size classes and origins, the composed canvas, and the
// input that ends the saver.
#include <gtest/gtest.h>

#include "saver_fixture.h"
#include "support/case_names.h"

namespace {

COLORREF CanvasPixel(SaverWindow& window, int x, int y) { return ::GetPixel(window.Canvas().GetSafeHdc(), x, y); }

class SaverWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ClearConfigHome();
        platform::sim::UseVirtualTime(1999, 2, 1, 14, 0, 0);
    }
    void TearDown() override {
        platform::display::Configure(800, 600, 24);
        platform::sim::DeliverPending();
        platform::sim::ClearQuit();
    }
    testing_support::ProfileApp m_app;
};

struct LayoutCase {
    int width, height;
    int sizeClass;
    int originX, originY;
};

std::string NameOfCase(const LayoutCase& c) { return std::to_string(c.width) + "x" + std::to_string(c.height); }

class SizeClassTest : public SaverWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

// With filling off, as the original showed it: centred one to one.
TEST_P(SizeClassTest, ScreenSizeGivesClassAndCentredOrigin) {
    const LayoutCase& c = GetParam();
    m_app.WriteProfileInt("Settings", "FillScreen", 0);
    platform::display::Configure(c.width, c.height, 24);
    SaverWindow window(FALSE);
    EXPECT_EQ(window.SizeClass(), c.sizeClass);
    EXPECT_EQ(window.Origin(), CPoint(c.originX, c.originY));
}

INSTANTIATE_TEST_SUITE_P(Screens, SizeClassTest,
                         ::testing::Values(LayoutCase{1024, 600, 1, 112, 0}, LayoutCase{1280, 1024, 2, 128, 128},
                                           LayoutCase{800, 600, 1, 0, 0}, LayoutCase{1024, 768, 2, 0, 0},
                                           LayoutCase{640, 480, 0, 0, 0}, LayoutCase{600, 400, 0, 33, 0}),
                         testing_support::ByCaseName());

const COLORREF kRed = RGB(208, 0, 32);

TEST_F(SaverWindowTest, CanvasShowsTheEventsFrameAndTheBottomLine) {
    platform::display::Configure(640, 480, 24);
    platform::sim::UseVirtualTime(1999, 12, 24, 14, 0, 0);  // a day with events
    SaverWindow window(FALSE);
    // The 2-pixel pen covers the row of the line and the one above it; the
    // line stops 12 pixels short of the right edge.
    EXPECT_EQ(CanvasPixel(window, 300, 479), kRed);
    EXPECT_EQ(CanvasPixel(window, 300, 478), kRed);
    EXPECT_EQ(CanvasPixel(window, 627, 479), kRed);
    EXPECT_EQ(CanvasPixel(window, 628, 479), RGB(0, 0, 0));
    EXPECT_EQ(CanvasPixel(window, 300, 477), RGB(0, 0, 0));
    // Below the events band from the logo's right edge, and up its right side.
    EXPECT_EQ(CanvasPixel(window, 250, 43), kRed);
    EXPECT_EQ(CanvasPixel(window, 631, 43), kRed);
    EXPECT_EQ(CanvasPixel(window, 632, 10), kRed);
}

TEST_F(SaverWindowTest, WithoutTheEventsPanelOnlyTheBottomLineIsDrawn) {
    platform::display::Configure(640, 480, 24);  // 1 February 1999 has no events
    SaverWindow window(FALSE);
    EXPECT_EQ(CanvasPixel(window, 300, 479), kRed);
    EXPECT_EQ(CanvasPixel(window, 300, 43), RGB(0, 0, 0));
    EXPECT_EQ(CanvasPixel(window, 632, 10), RGB(0, 0, 0));
}

using EndingTest = RunningSaverTest<FullScreenSaverWindow>;

TEST_F(EndingTest, AKeyEndsTheSaverAndPostsTheQuitMessage) {
    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

struct ButtonCase {
    const char* name;
    UINT message;
};

class ButtonEndingTest : public EndingTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonEndingTest, RightAndMiddleButtonsEndTheSaver) {
    platform::sim::MovePointer(400, 300);
    platform::sim::PressButton(GetParam().message);
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonEndingTest,
                         ::testing::Values(ButtonCase{"Right", WM_RBUTTONDOWN}, ButtonCase{"Middle", WM_MBUTTONDOWN}),
                         testing_support::ByCaseName());

TEST_F(EndingTest, CloseRequestsAreIgnored) {
    SendMessage(m_handle, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    SendMessage(m_handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    SendMessage(m_handle, WM_CLOSE, 0, 0);
    SendMessage(m_handle, WM_ACTIVATEAPP, FALSE, 0);
    platform::sim::DeliverPending();
    EXPECT_TRUE(IsWindow(m_handle));
    EXPECT_FALSE(platform::sim::QuitPosted());
}

TEST_F(EndingTest, PaintingCopiesTheCanvasToTheScreen) {
    platform::gdi::Surface screen = platform::sim::CaptureScreen();
    // The bottom line, right of the web button; the canvas fills the screen.
    EXPECT_EQ(screen.Row(599)[400], 0xD00020u);
    EXPECT_EQ(screen.Row(599)[790], 0u);
}

// A repaint of a rectangle shows there again exactly what the first paint
// showed, black around the canvas, and leaves the rest of the screen alone:
// painting itself covers all it is asked for, with no erasing before it.
struct RepaintCase {
    const char* name;
    int width, height;
    RECT repainted;
    POINT aroundTheCanvas;  // inside `repainted`
};

std::string NameOfCase(const RepaintCase& c) {
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + c.name;
}

class RepaintTest : public ::testing::TestWithParam<RepaintCase> {
protected:
    void SetUp() override { testing_support::ClearConfigHome(); }
    void TearDown() override {
        if (IsWindow(m_window)) DestroyWindow(m_window);
        platform::sim::DeliverPending();
        platform::sim::ClearQuit();
        platform::display::Configure(800, 600, 24);
    }

    testing_support::ProfileApp m_app;
    HWND m_window = nullptr;
};

TEST_P(RepaintTest, ARepaintedRectangleShowsWhatTheFirstPaintShowedThere) {
    const RepaintCase& c = GetParam();
    platform::display::Configure(c.width, c.height, 24);
    platform::sim::UseVirtualTime(1999, 2, 1, 14, 0, 30);
    auto* saver = new FullScreenSaverWindow;
    ASSERT_TRUE(saver->CreateSaver(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, CRect(0, 0, c.width, c.height), nullptr));
    m_window = saver->GetSafeHwnd();
    platform::sim::DeliverPending();
    const platform::gdi::Surface first = platform::sim::CaptureScreen();

    const COLORREF white = RGB(255, 255, 255);
    HDC screen = GetDC(m_window);
    const RECT whole{0, 0, c.width, c.height};
    HBRUSH brush = CreateSolidBrush(white);
    FillRect(screen, &whole, brush);
    DeleteObject(brush);
    ReleaseDC(m_window, screen);
    InvalidateRect(m_window, &c.repainted, FALSE);
    UpdateWindow(m_window);
    const platform::gdi::Surface shown = platform::sim::CaptureScreen();

    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const POINT point{x, y};
            const uint32_t expected = PtInRect(&c.repainted, point) ? first.Row(y)[x] : 0xFFFFFFu;
            if (shown.Row(y)[x] != expected && wrong++ < 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") " << std::hex << shown.Row(y)[x] << " not " << expected;
        }
    EXPECT_EQ(wrong, 0);
    // Around the canvas the screen is black.
    EXPECT_EQ(shown.Row(c.aroundTheCanvas.y)[c.aroundTheCanvas.x], 0u);
}

// At 1920x1080 the canvas, enlarged to the height, leaves bands left and
// right; at 1280x1024, enlarged to the width, bands above and below.
INSTANTIATE_TEST_SUITE_P(
    Screens, RepaintTest,
    ::testing::Values(RepaintCase{"LeftBandOnly", 1920, 1080, {10, 100, 200, 300}, {10, 100}},
                      RepaintCase{"AcrossTheLeftEdge", 1920, 1080, {100, 0, 700, 500}, {239, 0}},
                      RepaintCase{"AcrossTheRightEdge", 1920, 1080, {1600, 200, 1920, 1080}, {1680, 1079}},
                      RepaintCase{"Whole", 1920, 1080, {0, 0, 1920, 1080}, {1919, 0}},
                      RepaintCase{"AcrossTheTopEdge", 1280, 1024, {0, 0, 640, 200}, {639, 31}},
                      RepaintCase{"AcrossTheBottomEdge", 1280, 1024, {300, 900, 1280, 1024}, {300, 992}}),
    testing_support::ByCaseName());

}  // namespace
