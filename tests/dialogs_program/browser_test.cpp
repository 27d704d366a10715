// Finding the desktop's browser and starting it on the site, with the file
// dialog as the way out when the program named does not start.
#include <unistd.h>

#include <deque>
#include <fstream>
#include <optional>

#include "content/browser.h"
#include "platform/user/hooks.h"
#include "program_dialogs.h"
#include "support/child_process.h"
#include "support/case_names.h"

namespace program_dialogs {
namespace {

namespace fs = std::filesystem;

struct OpenCommand {
    const char* name;
    const char* command;
    const char* program;
};

class OpenCommandTest : public ::testing::TestWithParam<OpenCommand> {};

TEST_P(OpenCommandTest, GivesTheUpperCasedProgramUpToTheFirstExe) {
    EXPECT_STREQ(BrowserProgramOf(GetParam().command, ".exe"), GetParam().program);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OpenCommandTest,
    ::testing::Values(OpenCommand{"QuotedWithArguments", R"("C:\APPS\VIEWER.EXE" -nohome "%1")", R"(C:\APPS\VIEWER.EXE)"},
                      OpenCommand{"Unquoted", R"(c:\apps\viewer.exe -nohome)", R"(C:\APPS\VIEWER.EXE)"},
                      OpenCommand{"QuotedAlone", R"("c:\apps\viewer.exe")", R"(C:\APPS\VIEWER.EXE)"},
                      OpenCommand{"ExeTwice", R"(c:\apps\viewer.exe -log c:\logs\run.exe)", R"(C:\APPS\VIEWER.EXE)"},
                      OpenCommand{"LoneQuote", R"(")", ""},
                      OpenCommand{"NoExeKeepsTheArguments", "/usr/bin/open-url --new", "/USR/BIN/OPEN-URL --NEW"},
                      OpenCommand{"NoExeQuoted", R"("/usr/bin/open-url")", "/USR/BIN/OPEN-URL"},
                      OpenCommand{"Empty", "", ""}),
    testing_support::ByCaseName());

TEST(FindDefaultBrowser, NamesTheDesktopsBrowserUpperCased) {
    EXPECT_STREQ(FindDefaultBrowser(), Upper(DesktopBrowser().Program().string()).c_str());
}

// What FindDefaultBrowser answers in a process that sees only the desktop
// under `root`.
std::string AskProbe(const fs::path& root) {
    std::vector<std::string> variables = DesktopVariables(root);
    variables.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    variables.push_back("HOME=" + root.string());
    variables.push_back("PATH=/usr/bin:/bin");
    auto output = testing_support::RunCapturingOutput(DEFAULT_BROWSER_PROBE, variables, root / "answer");
    if (!output) return "<not started>";
    return output->substr(0, output->find('\n'));
}

struct DesktopCase {
    const char* name;
    const char* program;  // made executable under the root; null: no desktop at all
    const char* exec;     // "@" stands for the root
    const char* answer;   // the same
};

class DefaultBrowserTest : public ::testing::TestWithParam<DesktopCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvane-browser-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string WithRoot(std::string text) const {
        for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, m_root.string());
        return text;
    }

    fs::path m_root;
};

TEST_P(DefaultBrowserTest, AnswersFromTheDesktopsAssociations) {
    if (GetParam().program) {
        Recorder program(WithRoot(GetParam().program));
        WriteDesktop(m_root, WithRoot(GetParam().exec));
    }
    EXPECT_EQ(AskProbe(m_root), Upper(WithRoot(GetParam().answer)));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DefaultBrowserTest,
    ::testing::Values(DesktopCase{"QuotedWithSpaces", "@/Web Tools/Viewer.exe", R"("@/Web Tools/Viewer.exe" --new %u)",
                                  "@/Web Tools/Viewer.exe"},
                      DesktopCase{"ExeTwice", "@/bin/viewer.exe", "@/bin/viewer.exe --log=@/run.exe %U", "@/bin/viewer.exe"},
                      DesktopCase{"NoExe", "@/bin/open-url", "@/bin/open-url --new-tab %u", "@/bin/open-url --new-tab"},
                      DesktopCase{"NoBrowser", nullptr, nullptr, ""}),
    testing_support::ByCaseName());

constexpr const char* kSite = "http://www.example.org/quorvane/";

// The launch from a saver stand-in, with the file dialog answered from a
// list and a recorder as the browser.
class LaunchTest : public ProgramDialogTest {
protected:
    void SetUp() override {
        ProgramDialogTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "quorvane-launch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_browser.emplace(m_root / "Apps" / "Viewer");
        std::ofstream(m_root / "Apps" / "readme.txt") << "not a program\n";
        ASSERT_TRUE(m_saver.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                     nullptr));
        platform::user::SetFileDialogHook([this](const platform::user::FileDialogCall& call) {
            m_calls.push_back(call);
            std::optional<std::string> answer;
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.pop_front();
            }
            return answer;
        });
    }
    void TearDown() override {
        m_saver.DestroyWindow();
        fs::remove_all(m_root);
        ProgramDialogTest::TearDown();
    }

    BOOL Launch(const std::string& site = kSite) {
        m_path = m_start.c_str();
        return LaunchBrowserLoop(&m_saver, m_path, site.c_str());
    }

    std::string Browser() const { return m_browser->Program().string(); }

    fs::path m_root;
    std::optional<Recorder> m_browser;
    CWnd m_saver;
    std::string m_start;
    CString m_path;
    std::deque<std::optional<std::string>> m_answers;  // none: Cancel
    std::vector<platform::user::FileDialogCall> m_calls;
};

TEST_F(LaunchTest, StartsTheProgramGivenInUpperCaseWithTheSite) {
    m_start = Upper(Browser());
    EXPECT_TRUE(Launch());
    EXPECT_EQ(m_browser->Recorded(), (std::vector<std::string>{Browser(), kSite}));
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(LaunchTest, StartsTheDesktopsBrowser) {
    DesktopBrowser().Forget();
    m_start = static_cast<LPCSTR>(FindDefaultBrowser());
    EXPECT_TRUE(Launch());
    EXPECT_EQ(DesktopBrowser().Recorded(), (std::vector<std::string>{DesktopBrowser().Program().string(), kSite}));
}

TEST_F(LaunchTest, AnEmptySiteStartsTheBrowserWithoutAnAddress) {
    m_start = Browser();
    EXPECT_TRUE(Launch(""));
    EXPECT_EQ(m_browser->Recorded(), std::vector<std::string>{Browser()});
}

TEST_F(LaunchTest, AProgramThatDoesNotStartLeadsToTheDialogAndTheChoiceIsTriedAtOnce) {
    m_start = (m_root / "Apps" / "Missing").string();
    m_answers = {Browser()};
    EXPECT_TRUE(Launch());
    EXPECT_EQ(m_browser->Recorded(), (std::vector<std::string>{Browser(), kSite}));
    EXPECT_STREQ(m_path, Browser().c_str());
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_TRUE(m_calls[0].open);
    EXPECT_EQ(m_calls[0].owner, m_saver.m_hWnd);
    EXPECT_EQ(m_calls[0].title, "Locate Default Web Browser");
    using Filter = std::pair<std::string, std::string>;
    EXPECT_EQ(m_calls[0].filters, (std::vector<Filter>{{"Executable Files (*.exe)", "*.exe"}, {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(m_calls[0].defaultExtension, "exe");
    EXPECT_EQ(m_calls[0].flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
}

TEST_F(LaunchTest, AChosenFileThatDoesNotStartShowsTheDialogAgain) {
    m_answers = {(m_root / "Apps" / "readme.txt").string(), std::nullopt};
    EXPECT_FALSE(Launch());
    EXPECT_EQ(m_calls.size(), 2u);
}

TEST_F(LaunchTest, NoProgramAndCancelStartsNothing) {
    EXPECT_FALSE(Launch());
    EXPECT_EQ(m_calls.size(), 1u);
    EXPECT_STREQ(m_path, "");
}

TEST_F(LaunchTest, ADialogThatCannotBeShownEndsTheAttempt) {
    // A path longer than the dialog's buffer makes it fail, as a broken one would.
    m_answers = {std::string(5000, 'x')};
    EXPECT_FALSE(Launch());
    EXPECT_EQ(m_calls.size(), 1u);
}

}  // namespace
}  // namespace program_dialogs
