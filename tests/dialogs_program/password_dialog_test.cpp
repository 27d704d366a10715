// The password prompt: where it opens, what it accepts, and its time limit.
#include "dialogs/password_dialog.h"
#include "dialogs/password_scrambling.h"
#include "platform/display.h"
#include "platform/kernel/clock.h"
#include "platform/user/simulation.h"
#include "program_dialogs.h"
#include "resources/resource_ids.h"
#include "saver/full_screen_saver_window.h"
#include "support/test_support.h"
#include "support/case_names.h"

namespace program_dialogs {
namespace {

constexpr const char* kPassword = "Open Sesame";

// Stands in for the saver window: off the middle of the screen, with a timer.
class SaverStandIn : public CWnd {
public:
    int m_ticks = 0;

    // The map is built on the first call and chained to CWnd's, so messages not listed here still
    // find the base class's handlers.
    static const MessageMap* GetThisMessageMap() {
        static const MessageMap map{CWnd::GetThisMessageMap(), {
            msg::Timer(&SaverStandIn::OnTimer),
        }};
        return &map;
    }

protected:
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

private:
    // Counts every timer message whatever its id, so a test should run just one timer on this
    // window.
    void OnTimer(UINT) { ++m_ticks; }
};

class PasswordPromptTest : public ProgramDialogTest {
protected:
    // The base fixture is set up before the window is created, and TearDown undoes the two in the
    // opposite order.
    void SetUp() override {
        ProgramDialogTest::SetUp();
        ASSERT_TRUE(m_saver.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                                     nullptr));
    }
    void TearDown() override {
        m_saver.DestroyWindow();
        ProgramDialogTest::TearDown();
    }

    // Returns whether the password was accepted. The null fit asks for the prompt at its plain
    // size.
    BOOL Ask(ModalScript& script, const CString& password = kPassword) {
        return script.Run([&] { return CheckPasswordPrompt(&m_saver, password, nullptr, m_pace); });
    }

    SaverStandIn m_saver;
    // Each test gets a fresh fixture and so a fresh pace; wrong answers slow later calls of Ask in
    // the same test but not other tests.
    AnswerPace m_pace;
};

TEST_F(PasswordPromptTest, OpensInTheMiddleOfTheScreenReadyForTyping) {
    // Kept outside the script because the prompt's window no longer exists when they are checked.
    RECT area{};
    HWND focus = nullptr;
    ModalScript script;
    script.Then([&](HWND prompt) {
        GetWindowRect(prompt, &area);
        focus = GetFocus();
        EXPECT_EQ(GetDlgItem(prompt, IDC_PASSWORD), focus);
        EXPECT_EQ(platform::sim::CurrentCursor(), LoadCursor(nullptr, IDC_ARROW));
        // While the prompt is modal its owner takes no input.
        EXPECT_FALSE(IsWindowEnabled(m_saver.m_hWnd));
    });
    script.Then(Click(IDCANCEL));
    EXPECT_FALSE(Ask(script));
    EXPECT_EQ(script.Opened(), std::vector<std::string>{"The Quorvane Screensaver"});
    int width = area.right - area.left, height = area.bottom - area.top;
    EXPECT_GT(width, 0);
    // Whole-number division drops an odd pixel: a prompt 301 wide on a screen 1024 wide is
    // expected at 361.
    EXPECT_EQ(area.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(area.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
}

// Over a saver whose canvas is shown twice as large, the prompt doubles too:
// its client area and each control, and the font as nearly as lets its
// texts still fit (its glyphs widen faster than it grows: the texts' fit is
// DialogTextTest's), and it still opens in the middle of the screen.
TEST_F(PasswordPromptTest, OverAnEnlargedSaverGrowsWithTheCanvas) {
    struct Look {
        CRect window, client, edit;
        LOGFONT font{};
    };
    // Opens the prompt once with the given fit, notes its measurements and cancels it, so that the
    // plain and the enlarged prompt are measured in the same way.
    auto look = [&](const ScreenFit* over) {
        Look seen;
        ModalScript script;
        script.Then([&](HWND prompt) {
            GetWindowRect(prompt, &seen.window);
            GetClientRect(prompt, &seen.client);
            HWND edit = GetDlgItem(prompt, IDC_PASSWORD);
            GetWindowRect(edit, &seen.edit);
            // The font's description is copied while the prompt is open, so nothing depends on the
            // font handle afterwards.
            GetObject(reinterpret_cast<HGDIOBJ>(SendMessage(edit, WM_GETFONT, 0, 0)), sizeof seen.font, &seen.font);
        });
        script.Then(Click(IDCANCEL));
        script.Run([&] { return CheckPasswordPrompt(&m_saver, kPassword, over); });
        return seen;
    };
    ScreenFit doubled(CSize(1024, 768), CSize(2048, 1536), true);
    Look plain = look(nullptr), grown = look(&doubled);
    EXPECT_EQ(grown.client.Size(), CSize(2 * plain.client.Width(), 2 * plain.client.Height()));
    EXPECT_EQ(grown.edit.Size(), CSize(2 * plain.edit.Width(), 2 * plain.edit.Height()));
    EXPECT_GE(grown.font.lfHeight, 2 * plain.font.lfHeight);
    // Allows slightly more than double: a plain height of 13 may grow to anything from 26 to 28.
    EXPECT_LE(grown.font.lfHeight, 2 * plain.font.lfHeight + 2);
    EXPECT_EQ(grown.window.left, (GetSystemMetrics(SM_CXSCREEN) - grown.window.Width()) / 2);
}

// The steps form one list that runs on across prompts. Each refused answer opens a new prompt, so
// a wrong answer followed by the right one counts as two.
struct Attempt {
    const char* name;
    std::vector<ModalScript::Step> steps;
    BOOL accepted;
    size_t prompts;
};

class PasswordAttemptTest : public PasswordPromptTest, public ::testing::WithParamInterface<Attempt> {};

TEST_P(PasswordAttemptTest, AsksAgainUntilTheExactPasswordOrCancel) {
    ModalScript script;
    for (const ModalScript::Step& step : GetParam().steps) script.Then(step);
    EXPECT_EQ(Ask(script), GetParam().accepted);
    EXPECT_EQ(script.Opened().size(), GetParam().prompts);
    // A wrong answer is met only by a new prompt, with no message box in between.
    EXPECT_TRUE(testing_support::MessageBoxes().empty());
}

// The wrong answers are near misses: the right words in another case, just the first word, and
// nothing at all. Confirming the empty field counts as an answer, so EmptyThenCancel sees two
// prompts.
INSTANTIATE_TEST_SUITE_P(
    Answers, PasswordAttemptTest,
    ::testing::Values(Attempt{"RightFirstTime", {Type(IDC_PASSWORD, kPassword), Click(IDOK)}, TRUE, 1},
                      Attempt{"EnterPressesOk",
                              {Type(IDC_PASSWORD, kPassword), [](HWND) { platform::sim::PressKey(VK_RETURN); }},
                              TRUE,
                              1},
                      Attempt{"OtherCaseThenRight",
                              {Type(IDC_PASSWORD, "open sesame"), Click(IDOK), Type(IDC_PASSWORD, kPassword),
                               Click(IDOK)},
                              TRUE,
                              2},
                      Attempt{"EmptyThenCancel", {Click(IDOK), Click(IDCANCEL)}, FALSE, 2},
                      Attempt{"WrongThenEscape",
                              {Type(IDC_PASSWORD, "Open"), Click(IDOK), [](HWND) { platform::sim::PressKey(VK_ESCAPE); }},
                              FALSE,
                              2}),
    testing_support::ByCaseName());

// The password "пароль": only its own letters open it, not another word of
// the script nor the question marks a code page would have made of it.
TEST_F(PasswordPromptTest, APasswordOfAnotherScriptIsComparedAsTyped) {
    ModalScript script;
    // All three answers are six characters long, so a comparison by length alone would accept this
    // first one.
    script.Then(Type(IDC_PASSWORD, u"\u0439\u0446\u0443\u043A\u0435\u043D")).Then(Click(IDOK));
    script.ThenInTheNextDialog().Then(Type(IDC_PASSWORD, "??????")).Then(Click(IDOK));
    script.ThenInTheNextDialog();
    script.Then(Type(IDC_PASSWORD, u"\u043F\u0430\u0440\u043E\u043B\u044C")).Then(Click(IDOK));
    // The password is handed over as UTF-8 bytes while the letters are typed as UTF-16, so the two
    // have to be brought to one encoding before they can match.
    EXPECT_TRUE(Ask(script, "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C"));
    EXPECT_EQ(script.Opened().size(), 3u);
}

// After n wrong answers the right one, typed and confirmed at once, is
// taken when its wait is over: never refused, only slowed.
struct Pacing {
    const char* name;
    int wrong;
    int64_t waitMs;
};

class PasswordPacingTest : public PasswordPromptTest, public ::testing::WithParamInterface<Pacing> {};

TEST_P(PasswordPacingTest, EachWrongAnswerDoublesTheWaitUpToEightSeconds) {
    ModalScript script;
    for (int i = 0; i < GetParam().wrong; ++i)
        script.ThenInTheNextDialog().Then(Type(IDC_PASSWORD, "wrong")).Then(Click(IDOK));
    int64_t lastOpened = 0;
    // Notes the time in the last prompt before anything is typed there, so the waits for earlier
    // wrong answers are not counted.
    script.ThenInTheNextDialog().Then([&](HWND) { lastOpened = platform::clock::NowMs(); });
    script.Then(Type(IDC_PASSWORD, kPassword)).Then(Click(IDOK));
    EXPECT_TRUE(Ask(script));
    EXPECT_EQ(script.Opened().size(), size_t(GetParam().wrong) + 1);
    // The match is to the millisecond, so the scripted steps must take no clock time themselves;
    // NoneWrong expects exactly 0.
    EXPECT_EQ(platform::clock::NowMs() - lastOpened, GetParam().waitMs);
}

// The wait is 1000 ms after one wrong answer and doubles with each further one: 2000, 4000, 8000.
// Six would give 32000 without the limit, but stay at 8000.
INSTANTIATE_TEST_SUITE_P(Answers, PasswordPacingTest,
                         ::testing::Values(Pacing{"NoneWrong", 0, 0}, Pacing{"OneWrong", 1, 1000},
                                           Pacing{"TwoWrong", 2, 2000}, Pacing{"ThreeWrong", 3, 4000},
                                           Pacing{"FourWrong", 4, 8000}, Pacing{"SixWrong", 6, 8000}),
                         testing_support::ByCaseName());

// Cancelling does not start the count again; the right password does.
TEST_F(PasswordPromptTest, TheWaitOutlastsACancelledPrompt) {
    ModalScript wrong;
    wrong.Then(Type(IDC_PASSWORD, "wrong")).Then(Click(IDOK)).Then(Click(IDCANCEL));
    EXPECT_FALSE(Ask(wrong));
    // The first pass still pays for the wrong answer given before the cancel. Its right password
    // clears the count, so the second pass waits 0.
    for (int64_t wait : {1000, 0}) {
        ModalScript right;
        right.Then(Type(IDC_PASSWORD, kPassword)).Then(Click(IDOK));
        const int64_t opened = platform::clock::NowMs();
        EXPECT_TRUE(Ask(right));
        EXPECT_EQ(platform::clock::NowMs() - opened, wait);
    }
}

TEST_F(PasswordPromptTest, AFreshPromptStartsEmpty) {
    // Starts as something other than empty, so the test fails if the step that reads the second
    // prompt never runs.
    std::string second = "?";
    ModalScript script;
    script.Then(Type(IDC_PASSWORD, "wrong")).Then(Click(IDOK));
    script.Then([&](HWND prompt) { second = ItemText(prompt, IDC_PASSWORD); });
    script.Then(Click(IDCANCEL));
    EXPECT_FALSE(Ask(script));
    EXPECT_EQ(second, "");
}

TEST_F(PasswordPromptTest, ClosesAsCancelledAfterThirtySecondsWhileTheSaverKeepsItsTimers) {
    m_saver.SetTimer(7, 1000, nullptr);
    ModalScript script;
    // Types part of an answer and never confirms it, so only the time limit can end the prompt.
    script.Then(Type(IDC_PASSWORD, "Open"));
    int64_t opened = platform::clock::NowMs();
    EXPECT_FALSE(Ask(script));
    EXPECT_EQ(platform::clock::NowMs() - opened, 30000);
    EXPECT_EQ(script.Opened().size(), 1u);
    // One tick a second for thirty seconds, the last one due just as the prompt closes. The
    // saver's timer has to be served from within the prompt's own loop.
    EXPECT_EQ(m_saver.m_ticks, 30);
    m_saver.KillTimer(7);
}

TEST_F(PasswordPromptTest, OnlyTheFirstNinetyNineCharactersCount) {
    const std::string typed(120, 'k');
    ModalScript accepted;
    accepted.Then(Type(IDC_PASSWORD, typed)).Then(Click(IDOK));
    // 120 characters are typed, and the first 99 of them match the stored password, so the surplus
    // is dropped rather than refused.
    EXPECT_TRUE(Ask(accepted, CString(typed.substr(0, 99).c_str())));

    // So a stored password of 100 characters can never be typed.
    ModalScript refused;
    // The hundredth character is lost in typing, which leaves 99 against 100. The answer is
    // refused, and a second prompt opens for the cancel.
    refused.Then(Type(IDC_PASSWORD, typed.substr(0, 100))).Then(Click(IDOK)).Then(Click(IDCANCEL));
    EXPECT_FALSE(Ask(refused, CString(typed.substr(0, 100).c_str())));
    EXPECT_EQ(refused.Opened().size(), 2u);
}

// However the prompt over the saver closes without the password, the
// keyboard is the saver's again: the next key asks once more.
struct PromptClosing {
    const char* name;
    std::vector<ModalScript::Step> steps;  // none: the prompt's time runs out
};

class KeyboardAfterThePromptTest : public ProgramDialogTest, public ::testing::WithParamInterface<PromptClosing> {
protected:
    void SetUp() override {
        ProgramDialogTest::SetUp();
        // A copy, because ScramblePassword is handed writable characters and the constant must not
        // be changed.
        std::string clear = kPassword;
        Store("Password", ScramblePassword(clear.data(), static_cast<int>(clear.size())));
        // The screen is set to the size of the saver's rectangle before the window is created, so
        // the saver covers it exactly.
        platform::display::Configure(800, 600, 24);
        auto* saver = new FullScreenSaverWindow;
        ASSERT_TRUE(saver->CreateSaver(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr));
        // The handle is kept rather than the object, so IsWindow can still be asked after the
        // window has gone.
        m_saver = saver->GetSafeHwnd();
        platform::sim::DeliverPending();
    }
    void TearDown() override {
        // The test itself may already have ended the saver.
        if (IsWindow(m_saver)) DestroyWindow(m_saver);
        platform::sim::DeliverPending();
        // A quit request left over from closing the saver would otherwise reach the next test's
        // message loop.
        platform::sim::ClearQuit();
        ProgramDialogTest::TearDown();
    }

    // The prompt opens and closes while the pending key is being delivered, so this returns only
    // afterwards. The 0 merely gives the script a result; the tests look at which dialogs opened.
    static int PressAKey() {
        platform::sim::PressKey('A');
        platform::sim::DeliverPending();
        return 0;
    }

    HWND m_saver = nullptr;
};

TEST_P(KeyboardAfterThePromptTest, TheNextKeyAsksAgain) {
    ModalScript first;
    for (const ModalScript::Step& step : GetParam().steps) first.Then(step);
    first.Run(PressAKey);
    ASSERT_EQ(first.Opened().size(), 1u);
    // The saver has to outlive the first prompt, or the second key would have no window to go to.
    ASSERT_TRUE(IsWindow(m_saver));

    ModalScript second;
    second.Then(Click(IDCANCEL));
    second.Run(PressAKey);
    // The key is sent without setting the focus first, so a prompt opens only if closing the first
    // one gave the keyboard back to the saver.
    EXPECT_EQ(second.Opened().size(), 1u);
    EXPECT_TRUE(IsWindow(m_saver));
}

INSTANTIATE_TEST_SUITE_P(
    Closings, KeyboardAfterThePromptTest,
    ::testing::Values(PromptClosing{"Cancel", {Click(IDCANCEL)}},
                      PromptClosing{"Escape", {[](HWND) { platform::sim::PressKey(VK_ESCAPE); }}},
                      PromptClosing{"TimeRunsOut", {}}),
    testing_support::ByCaseName());

}  // namespace
}  // namespace program_dialogs
