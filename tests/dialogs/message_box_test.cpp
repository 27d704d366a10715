// Message boxes: recorded by the test hook, or real Qt boxes run by our own
// loop while other windows' timers go on; FatalAppExit shows its text first.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "button_icons_style.h"
#include "platform/user/hooks.h"
#include "platform/user/simulation.h"
#include "platform/windows.h"
#include "support/test_support.h"

namespace {

namespace sim = platform::sim;

// Counted in the window procedure, which is a plain function and can't reach a test's locals.
// SetUp sets it back to zero.
int g_ticks = 0;

LRESULT TickingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) ++g_ticks;
    return DefWindowProc(window, message, wParam, lParam);
}

QMessageBox* OpenMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

// Takes the recording hook out so that MessageBox opens a real Qt box, and gives it a visible
// owner window whose timer can be counted. TearDown puts the same hook back, since tests outside
// this fixture rely on it.
class RealMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::UseVirtualTime(1999, 2, 1, 12, 0, 0);
        m_recorder = platform::user::SetMessageBoxHook(nullptr);
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = TickingProc;
        windowClass.lpszClassName = "MessageBoxTestOwner";
        RegisterClass(&windowClass);
        m_owner = CreateWindowEx(0, "MessageBoxTestOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        g_ticks = 0;
    }
    void TearDown() override {
        // The idle hook refers to the test's locals, which are gone by now, so it is removed
        // before anything else is done.
        sim::SetIdleHook(nullptr);
        DestroyWindow(m_owner);
        platform::user::SetMessageBoxHook(m_recorder);
        sim::DeliverPending();
    }
    HWND m_owner = nullptr;
    platform::user::MessageBoxHook m_recorder;
};

TEST_F(RealMessageBoxTest, ShowsTheTextAndAnswersWithTheButtonPressedWhileTimersRun) {
    const ButtonIconsStyle iconsOnButtons;
    SetTimer(m_owner, 1, 100, nullptr);
    QString seenText, seenCaption;
    // Starts true, so the later check for false passes only if the idle hook looked at the owner
    // while the box was open.
    bool ownerEnabled = true;
    bool buttonsWithoutIcons = false;
    // The box is left alone for a second of virtual time, then answered.
    sim::SetIdleHook([&] {
        QMessageBox* box = OpenMessageBox();
        // Ten ticks of the 100 ms timer make the second. MessageBox hasn't returned yet, so these
        // ticks can only come from the loop that runs the box.
        if (!box || g_ticks < 10) return false;
        seenText = box->text();
        seenCaption = box->windowTitle();
        ownerEnabled = IsWindowEnabled(m_owner);
        buttonsWithoutIcons = !box->buttons().isEmpty();
        for (QAbstractButton* button : box->buttons()) buttonsWithoutIcons &= button->icon().isNull();
        box->button(QMessageBox::No)->click();
        return true;
    });
    int answer = MessageBox(m_owner, "Save the changes?", "Password", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(seenText, "Save the changes?");
    EXPECT_EQ(seenCaption, "Password");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(buttonsWithoutIcons) << "the style's icons on the buttons";
    // The owner was disabled while the box was up and must take input again after the answer.
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_GE(g_ticks, 10);
}

TEST(MessageBoxHook, RecordsTheBoxInsteadOfShowingIt) {
    testing_support::ClearMessageBoxes();
    testing_support::SetMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "text", nullptr, MB_OKCANCEL), IDCANCEL);
    // Sets the answer back to IDOK so that later boxes in the same process aren't cancelled.
    testing_support::SetMessageBoxAnswer(IDOK);
    ASSERT_EQ(testing_support::MessageBoxes().size(), 1u);
    EXPECT_EQ(testing_support::MessageBoxes()[0].text, "text");
    // No caption is the system's "Error".
    EXPECT_EQ(testing_support::MessageBoxes()[0].caption, "Error");
}

TEST(FatalAppExitDeathTest, ShowsItsTextInAMessageBoxThenEnds) {
    // This style runs the test program anew for the child instead of going on from a bare fork,
    // which matters in a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child, so the hook set there doesn't reach this process. The child
    // must exit with code 1, and its error output must match the pattern, where the brackets and
    // the bar are escaped to be taken literally.
    EXPECT_EXIT(
        {
            platform::user::SetMessageBoxHook([](const platform::user::MessageBoxCall& call) {
                // Written to stderr because that is the stream the death test matches.
                std::fprintf(stderr, "box[%s|%s]\n", call.caption.c_str(), call.text.c_str());
                return IDOK;
            });
            FatalAppExit(0, "JPEG decompression requires 8 or 24-bit target ");
        },
        ::testing::ExitedWithCode(1), "box\\[Error\\|JPEG decompression requires 8 or 24-bit target \\]");
}

}  // namespace
