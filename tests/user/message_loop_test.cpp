// The message queue, timers in virtual time and the order of delivery.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/clock.h"
#include "platform/user/simulation.h"
#include "platform/windows.h"
#include "support/test_support.h"

namespace {

// Drives a window through the message queue on a virtual clock and logs the messages of interest
// with the time they arrived. Setup switches to virtual time before it notes the start and creates
// the window, then empties the log, so a test sees only what it causes. Time moves when a test
// calls RunFor or Advance, which makes tick counts and due times exact. Teardown drains the queue
// and clears a posted quit, as both would otherwise reach the next test.
struct Delivered {
    UINT message;
    WPARAM wParam;
    int64_t at;
};

std::vector<Delivered> g_log;

// Messages outside the list go unlogged, so indices into g_log count the listed kinds only.
// Everything still passes to DefWindowProc, which for WM_PAINT also clears the update region.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_NCDESTROY:
    case WM_TIMER:
    case WM_USER:
    case WM_PAINT:
        g_log.push_back({message, wParam, platform::clock::NowMs()});
        break;
    default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool registered = [] {
            WNDCLASS windowClass{};
            windowClass.lpfnWndProc = RecordingProc;
            windowClass.lpszClassName = "MessageLoopTest";
            return RegisterClass(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
        platform::sim::UseVirtualTime(1999, 2, 1, 12, 0, 0);
        m_start = platform::clock::NowMs();
        m_window = CreateWindowEx(0, "MessageLoopTest", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        // Drops the WM_CREATE logged during creation, so the first entry belongs to the test.
        g_log.clear();
    }
    void TearDown() override {
        if (IsWindow(m_window)) DestroyWindow(m_window);
        platform::sim::DeliverPending();
        platform::sim::ClearQuit();
    }

    int Count(UINT message, WPARAM wParam) const {
        int count = 0;
        for (const auto& entry : g_log) count += entry.message == message && entry.wParam == wParam;
        return count;
    }

    HWND m_window = nullptr;
    int64_t m_start = 0;
};

TEST_F(MessageLoopTest, TimersFireAtTheirPeriodsInVirtualTime) {
    ASSERT_EQ(SetTimer(m_window, 1, 100, nullptr), 1u);
    ASSERT_EQ(SetTimer(m_window, 2, 60000, nullptr), 2u);
    // Ten minutes are 600000 ms: 6000 periods of 100 ms and 10 of 60000 ms, with the tick due at
    // the very end included.
    ASSERT_TRUE(platform::sim::RunFor(10 * 60000));
    EXPECT_EQ(Count(WM_TIMER, 1), 6000);
    EXPECT_EQ(Count(WM_TIMER, 2), 10);
    // Every tick is delivered at its own due time, in due order.
    for (size_t i = 1; i < g_log.size(); ++i) ASSERT_LE(g_log[i - 1].at, g_log[i].at);
    // The first tick comes one full period after SetTimer, not at once.
    EXPECT_EQ(g_log.front().at, m_start + 100);
}

TEST_F(MessageLoopTest, SettingATimerAgainRestartsItsCount) {
    SetTimer(m_window, 1, 1000, nullptr);
    platform::sim::RunFor(900);
    // The same window and id replace the running timer. At 900 ms the count starts over, so the
    // tick is due at 1900 ms: 1800 ms is still too early and the last 100 ms reach it exactly.
    SetTimer(m_window, 1, 1000, nullptr);
    platform::sim::RunFor(900);
    EXPECT_EQ(Count(WM_TIMER, 1), 0);
    platform::sim::RunFor(100);
    EXPECT_EQ(Count(WM_TIMER, 1), 1);
}

TEST_F(MessageLoopTest, KilledTimerStopsAndUnknownTimerIsNotKilled) {
    SetTimer(m_window, 3, 100, nullptr);
    // Ticks fall due at 100 and 200 ms; the third would need 300.
    platform::sim::RunFor(250);
    EXPECT_TRUE(KillTimer(m_window, 3));
    EXPECT_FALSE(KillTimer(m_window, 3));
    platform::sim::RunFor(1000);
    EXPECT_EQ(Count(WM_TIMER, 3), 2);
}

TEST_F(MessageLoopTest, PostedMessagesComeBeforePaintAndPaintBeforeTimers) {
    SetTimer(m_window, 1, 10, nullptr);
    // Moves the clock without delivering anything. The timer is therefore due before the paint and
    // the post exist, yet all three wait together when DeliverPending starts, and the log shows
    // their priority rather than their age.
    platform::clock::Advance(10);
    ShowWindow(m_window, SW_SHOW);  // leaves an update region
    PostMessage(m_window, WM_USER, 7, 0);
    platform::sim::DeliverPending();
    ASSERT_GE(g_log.size(), 3u);
    EXPECT_EQ(g_log[0].message, UINT(WM_USER));
    EXPECT_EQ(g_log[1].message, UINT(WM_PAINT));
    EXPECT_EQ(g_log[2].message, UINT(WM_TIMER));
}

TEST_F(MessageLoopTest, DestroyingSendsDestroyThenNcDestroyAndKillsTimers) {
    SetTimer(m_window, 1, 10, nullptr);
    DestroyWindow(m_window);
    EXPECT_FALSE(IsWindow(m_window));
    ASSERT_EQ(g_log.size(), 2u);
    EXPECT_EQ(g_log[0].message, UINT(WM_DESTROY));
    EXPECT_EQ(g_log[1].message, UINT(WM_NCDESTROY));
    // A surviving 10 ms timer would have ticked ten times by now.
    platform::sim::RunFor(100);
    EXPECT_EQ(Count(WM_TIMER, 1), 0);
}

TEST_F(MessageLoopTest, QuitMessageEndsTheLoopWithItsExitCode) {
    PostMessage(m_window, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    // The message already posted comes out first, although the quit was requested before this
    // call. Only the next GetMessage returns FALSE, with the exit code 3 in wParam.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_USER));
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageLoopTest, RunForStopsAtTheQuitMessage) {
    SetTimer(m_window, 1, 100, nullptr);
    PostQuitMessage(0);
    EXPECT_FALSE(platform::sim::RunFor(1000));
    // Starts at a value other than the expected 0, so the check proves that QuitPosted wrote the
    // code.
    int code = -1;
    EXPECT_TRUE(platform::sim::QuitPosted(&code));
    EXPECT_EQ(code, 0);
}

}  // namespace
