// A top-level window fills the display when it asks to, by being a popup
// created maximized, and not merely because it is as large as the screen.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/display.h"
#include "platform/qt/window_host.h"
#include "platform/session/session.h"
#include "platform/user/backend.h"
#include "platform/windows.h"
#include "support/case_names.h"

namespace {

// Creates one window per case at exactly the size the system metrics report, then asks the Qt
// widget behind it whether it is full screen. As the size always matches the screen, only the
// style bits and the kind of display can make the results differ. A case may first switch to a
// virtual display, and this has to happen before the metrics are read.
struct WindowCase {
    const char* name;
    DWORD exStyle;
    DWORD style;
    bool virtualScreen;
    bool fullScreen;
};

class FullScreenTest : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        // The static runs the registration once for the whole process, as registering the same
        // class name again would fail. The stored result is checked before each case.
        static bool registered = [] {
            WNDCLASS windowClass{};
            windowClass.lpfnWndProc = DefWindowProc;
            windowClass.lpszClassName = "FullScreenTest";
            return RegisterClass(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
    }
    void TearDown() override {
        // Still null if the test stopped before creating its window.
        if (m_window) DestroyWindow(m_window);
    }

    // The windows show, on Qt's offscreen screen.
    platform::Session m_session{platform::Session::Windows::OnScreen};
    HWND m_window = nullptr;
};

TEST_P(FullScreenTest, OnlyAMaximizedPopupFillsTheRealDisplay) {
    const WindowCase& c = GetParam();
    // From here on the metrics describe the 640 by 480 display, so the window below covers that
    // one.
    if (c.virtualScreen) platform::display::Configure(640, 480, 24);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    m_window = CreateWindowEx(c.exStyle, "FullScreenTest", "", c.style, 0, 0, width, height, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    // Goes from the window handle to its host and from there to the widget, the object whose state
    // Qt itself reports.
    QWidget* widget = platform::qt::WidgetOf(platform::user::HostOf(m_window));
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->isFullScreen(), c.fullScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FullScreenTest,
    ::testing::Values(
        WindowCase{"MaximizedPopup", WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE | WS_MAXIMIZE, false, true},
        WindowCase{"TopmostPopupAsLargeAsTheScreen", WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, false, false},
        WindowCase{"MaximizedPopupOnAVirtualScreen", WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE | WS_MAXIMIZE, true,
                   false}),
    testing_support::ByCaseName());

}  // namespace
