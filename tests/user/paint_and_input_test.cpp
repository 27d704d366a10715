// The paint cycle (only the invalid part is painted) and input routing
// (client coordinates, WM_SETCURSOR first, the capture, the focus).
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/user/simulation.h"
#include "platform/windows.h"
#include "support/case_names.h"
#include "support/test_support.h"

namespace {

// Paints in one colour over a window already filled with another, so the pixels tell which part a
// paint reached, and records input messages in g_seen in order of arrival. Setup fixes a 640 by
// 480 display and puts the window at (100, 50) with a size of 200 by 100, which the coordinates in
// the tests depend on. Simulated input waits in a queue until DeliverPending hands it to
// PaintingProc. Child windows share that procedure, so the recorded handle shows which window got
// a message.
constexpr COLORREF kMarker = RGB(0, 0, 255);
constexpr COLORREF kPainted = RGB(255, 0, 0);

struct Seen {
    UINT message;
    LPARAM lParam;
    HWND window;
};
std::vector<Seen> g_seen;

LRESULT PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // Far larger than the window, so the edges of the painted area come from the clipping
        // alone.
        RECT everything{0, 0, 1000, 1000};
        HBRUSH red = CreateSolidBrush(kPainted);
        FillRect(dc, &everything, red);  // the DC only lets the invalid part through
        DeleteObject(red);
        EndPaint(window, &paint);
        return 0;
    }
    // Claims the background is erased, which leaves the marker colour standing wherever painting
    // does not reach.
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_KEYDOWN:
        g_seen.push_back({message, lParam, window});
        // TRUE for WM_SETCURSOR says the cursor is dealt with; the other messages here return 0,
        // the usual answer for handled input.
        return message == WM_SETCURSOR;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

class PaintAndInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = [] {
            WNDCLASS windowClass{};
            windowClass.lpfnWndProc = PaintingProc;
            windowClass.lpszClassName = "PaintAndInputTest";
            return RegisterClass(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
        platform::display::Configure(640, 480, 24);
        platform::sim::UseVirtualTime(1999, 2, 1, 12, 0, 0);
        m_window = CreateWindowEx(0, "PaintAndInputTest", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        // Uses up the first paint of the new window. If it were still waiting, it would cover the
        // marker in red later, during a test.
        platform::sim::DeliverPending();
        Fill(kMarker);
        g_seen.clear();
    }
    void TearDown() override {
        // Capture outlives the test that set it unless it is given back here.
        ReleaseCapture();
        DestroyWindow(m_window);
        platform::sim::DeliverPending();
    }

    // Draws through GetDC, outside the paint cycle, so it covers the whole client area whatever is
    // invalid.
    void Fill(COLORREF colour) {
        HDC dc = GetDC(m_window);
        RECT all{0, 0, 200, 100};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(m_window, dc);
    }

    COLORREF PixelAt(int x, int y) {
        HDC dc = GetDC(m_window);
        COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(m_window, dc);
        return colour;
    }

    // Covers x 110 to 159 and y 60 to 89 on the screen, so a pointer at (120, 70) is over it.
    HWND CreateChild() {
        return CreateWindowEx(0, "PaintAndInputTest", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, m_window, nullptr,
                              nullptr, nullptr);
    }

    std::vector<HWND> WindowsThatGot(UINT message) const {
        std::vector<HWND> windows;
        for (const Seen& seen : g_seen)
            if (seen.message == message) windows.push_back(seen.window);
        return windows;
    }

    HWND m_window = nullptr;
};

TEST_F(PaintAndInputTest, PaintingTouchesOnlyTheInvalidRectangle) {
    // The right and bottom edges are exclusive: columns 10 to 29 and rows 20 to 24 are painted.
    // The checks below take both inner corners and the pixels just beyond.
    RECT invalid{10, 20, 30, 25};
    InvalidateRect(m_window, &invalid, FALSE);
    // Sends WM_PAINT straight to the window, so no DeliverPending is needed before reading pixels.
    UpdateWindow(m_window);
    EXPECT_EQ(PixelAt(10, 20), kPainted);
    EXPECT_EQ(PixelAt(29, 24), kPainted);
    EXPECT_EQ(PixelAt(30, 24), kMarker);
    EXPECT_EQ(PixelAt(29, 25), kMarker);
    EXPECT_EQ(PixelAt(9, 20), kMarker);
    EXPECT_EQ(PixelAt(0, 0), kMarker);
}

TEST_F(PaintAndInputTest, UpdateWindowPaintsNothingWhenNothingIsInvalid) {
    UpdateWindow(m_window);
    EXPECT_EQ(PixelAt(50, 50), kMarker);
}

TEST_F(PaintAndInputTest, MouseInputArrivesInClientCoordinatesAfterSetCursor) {
    // In client coordinates this is 130 - 100 = 30 and 60 - 50 = 10.
    platform::sim::MovePointer(130, 60);
    platform::sim::DeliverPending();
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].message, UINT(WM_SETCURSOR));
    // WM_SETCURSOR carries the hit test in the low word and the message that caused it in the high
    // word, not a position.
    EXPECT_EQ(LOWORD(g_seen[0].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(g_seen[0].lParam), WM_MOUSEMOVE);
    EXPECT_EQ(g_seen[1].message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(LOWORD(g_seen[1].lParam), 30);
    EXPECT_EQ(HIWORD(g_seen[1].lParam), 10);
}

TEST_F(PaintAndInputTest, CaptureTakesInputOutsideTheWindowWithoutSetCursor) {
    SetCapture(m_window);
    // Left of and above the window: 90 - 100 = -10 and 45 - 50 = -5.
    platform::sim::MovePointer(90, 45);
    platform::sim::PressButton(WM_LBUTTONDOWN);
    platform::sim::DeliverPending();
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].message, UINT(WM_MOUSEMOVE));
    // LOWORD is unsigned and would give 65526 here; the cast brings back the sign.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(g_seen[0].lParam)), -10);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(g_seen[0].lParam)), -5);
    EXPECT_EQ(g_seen[1].message, UINT(WM_LBUTTONDOWN));
}

TEST_F(PaintAndInputTest, AClickOverADisabledChildGoesToItsParent) {
    HWND child = CreateChild();
    EnableWindow(child, FALSE);
    platform::sim::MovePointer(120, 70);
    platform::sim::PressButton(WM_LBUTTONDOWN);
    platform::sim::DeliverPending();
    // Comparing the whole list also shows that the child did not get the click as well.
    EXPECT_EQ(WindowsThatGot(WM_LBUTTONDOWN), std::vector<HWND>{m_window});
    DestroyWindow(child);
}

TEST_F(PaintAndInputTest, ADisabledWindowGetsNoInputAndLosesCaptureAndFocus) {
    SetActiveWindow(m_window);
    SetFocus(m_window);
    SetCapture(m_window);
    platform::sim::MovePointer(120, 70);  // waiting in the queue when the window is disabled
    EnableWindow(m_window, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    platform::sim::PressButton(WM_LBUTTONDOWN);
    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    // Covers the move queued before the window was disabled as well as the button and key that
    // came after.
    EXPECT_TRUE(g_seen.empty());
    EnableWindow(m_window, TRUE);
}

// A child that can no longer take the keyboard hands it on, and the keys go
// to the window behind it.
struct KeyboardLoss {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*act)(HWND child);
    bool focusOnParent;  // else no window has the focus
};

// Lets a failure show the case by its name.
void PrintTo(const KeyboardLoss& loss, std::ostream* out) { *out << loss.name; }

class KeyboardLossTest : public PaintAndInputTest, public ::testing::WithParamInterface<KeyboardLoss> {};

TEST_P(KeyboardLossTest, KeysGoToTheWindowBehindTheChild) {
    SetActiveWindow(m_window);
    HWND child = CreateChild();
    SetFocus(child);
    GetParam().act(child);
    // Hiding or destroying the child passes the focus to its parent, while disabling it leaves no
    // window with the focus.
    EXPECT_EQ(GetFocus(), GetParam().focusOnParent ? m_window : nullptr);
    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    // In the disabled case GetFocus is null, yet the key still arrives at the active window, here
    // m_window.
    EXPECT_EQ(WindowsThatGot(WM_KEYDOWN), std::vector<HWND>{m_window});
    // The destroyed case has already ended the child.
    if (IsWindow(child)) DestroyWindow(child);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KeyboardLossTest,
    ::testing::Values(KeyboardLoss{"hidden", [](HWND child) { ShowWindow(child, SW_HIDE); }, true},
                      KeyboardLoss{"disabled", [](HWND child) { EnableWindow(child, FALSE); }, false},
                      KeyboardLoss{"destroyed", [](HWND child) { DestroyWindow(child); }, true}),
    testing_support::ByCaseName());

TEST_F(PaintAndInputTest, MouseMovesWaitingInTheQueueCoalesce) {
    // Nothing is delivered between the two moves, so one WM_SETCURSOR and one WM_MOUSEMOVE remain,
    // with the last position: 120 - 100 = 20 and 70 - 50 = 20.
    platform::sim::MovePointer(110, 60);
    platform::sim::MovePointer(120, 70);
    platform::sim::DeliverPending();
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(LOWORD(g_seen[1].lParam), 20);
    EXPECT_EQ(HIWORD(g_seen[1].lParam), 20);
}

TEST_F(PaintAndInputTest, ScreenShowsVisibleWindowsOverBlack) {
    platform::gdi::Surface screen = platform::sim::CaptureScreen();
    ASSERT_EQ(screen.width, 640);
    EXPECT_EQ(screen.Row(0)[0], 0u);
    // Surface pixels keep red in the high byte and blue in the low one, the reverse of COLORREF,
    // so the blue marker reads 0x0000FF. The window spans columns 100 to 299 and rows 50 to 149,
    // which makes this its first pixel, the next check its last, and row 150 black again.
    EXPECT_EQ(screen.Row(50)[100], 0x0000FFu);
    EXPECT_EQ(screen.Row(149)[299], 0x0000FFu);
    EXPECT_EQ(screen.Row(150)[299], 0u);
}

}  // namespace
