// What the saver's tests share: the application object that names the
// profile, and a running full-screen saver on an 800×600 virtual screen and
// the virtual clock, destroyed (with the quit message it posts) afterwards.
#pragma once

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/user/simulation.h"
#include "saver/full_screen_saver_window.h"
#include "support/profile_app.h"
#include "support/test_support.h"

// A local date and time for the virtual clock.
struct LocalMoment {
    int year, month, day, hour, minute, second;
};

// Saver is FullScreenSaverWindow or a test's subclass of it.
template <class Saver>
class RunningSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ClearConfigHome();
        OpenSaver();
    }
    void TearDown() override { CloseSaver(); }
    void CloseSaver() {
        if (IsWindow(m_handle)) DestroyWindow(m_handle);
        platform::sim::DeliverPending();
        platform::sim::ClearQuit();
    }
    // Starts the saver, by default at 14:00:30 on 1 February 1999, with the
    // profile as it is.
    void OpenSaver(const LocalMoment& start = {1999, 2, 1, 14, 0, 30}) {
        platform::display::Configure(800, 600, 24);
        platform::sim::UseVirtualTime(start.year, start.month, start.day, start.hour, start.minute, start.second);
        m_saver = new Saver;
        ASSERT_TRUE(m_saver->CreateSaver(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr));
        m_handle = m_saver->GetSafeHwnd();
        platform::sim::DeliverPending();
    }
    bool EndedWithStatusZero() const {
        int status = -1;
        return !IsWindow(m_handle) && platform::sim::QuitPosted(&status) && status == 0;
    }

    testing_support::ProfileApp m_app;
    Saver* m_saver = nullptr;  // deletes itself when its window goes
    HWND m_handle = nullptr;
};
