// Finding the desktop's browser and starting it on the site, with the file
// dialog as the way out when the program named does not start.
#include <unistd.h>

#include <deque>
#include <fstream>
#include <optional>
#include <sstream>

#include "content/browser.h"
#include "platform/user/hooks.h"
#include "program_dialogs.h"
#include "support/child_process.h"
#include "support/case_names.h"
#include "support/temporary_folder.h"

namespace program_dialogs {
namespace {

namespace fs = std::filesystem;

// Tests how the desktop's browser is found, how its program is taken from the registered command,
// and how it is started on a site. The default-browser cases run a probe process that is given one
// case's desktop and read back two lines, the browser found and the outcome of the launch. The
// launch tests call LaunchBrowserLoop in this process, with a hook answering the file dialog from
// a list. In both, Recorder programs act as browsers, and their recorded words show what was
// started.
constexpr const char* kSite = "http://www.example.org/quorvane/";

struct OpenCommand {
    const char* name;
    const char* command;
    const char* program;
};

class OpenCommandTest : public ::testing::TestWithParam<OpenCommand> {};

// The extension is given in lower case, and the program must come back in the case the command
// has.
TEST_P(OpenCommandTest, GivesTheProgramUpToTheFirstExeElseTheWholeCommandInItsOwnCase) {
    EXPECT_STREQ(BrowserProgramOf(GetParam().command, ".exe"), GetParam().program);
}

// With an .exe in the command, the opening quote and everything after the first .exe go:
// "C:\APPS\VIEWER.EXE" -nohome "%1" gives C:\APPS\VIEWER.EXE. Without one there is no sure end of
// the program, so the command stays whole, quotes and arguments included. A lone quote and an
// empty command also come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Commands, OpenCommandTest,
    ::testing::Values(OpenCommand{"QuotedWithArguments", R"("C:\APPS\VIEWER.EXE" -nohome "%1")", R"(C:\APPS\VIEWER.EXE)"},
                      OpenCommand{"Unquoted", R"(c:\apps\viewer.exe -nohome)", R"(c:\apps\viewer.exe)"},
                      OpenCommand{"ExtensionInAnotherCase", R"(c:\apps\Viewer.Exe -nohome)", R"(c:\apps\Viewer.Exe)"},
                      OpenCommand{"QuotedAlone", R"("c:\apps\viewer.exe")", R"(c:\apps\viewer.exe)"},
                      OpenCommand{"ExeTwice", R"(c:\apps\viewer.exe -log c:\logs\run.exe)", R"(c:\apps\viewer.exe)"},
                      OpenCommand{"NoExeKeepsTheArguments", "/usr/bin/WebView --New-Window", "/usr/bin/WebView --New-Window"},
                      OpenCommand{"NoExeKeepsTheQuotes", R"("/opt/Web Apps/view" --new)", R"("/opt/Web Apps/view" --new)"},
                      OpenCommand{"LoneQuote", R"(")", R"(")"},
                      OpenCommand{"Empty", "", ""}),
    testing_support::ByCaseName());

TEST(DefaultSiteAddress, IsTheHomePageInstalledBesideTheProgram) {
    fs::path program = fs::read_symlink("/proc/self/exe");
    // The link names the running test binary, so the expected page lies relative to that binary's
    // folder. Normalising removes the "..": a program in /x/bin gives
    // /x/share/quorvane/home/index.html. Only the address is compared, not whether the page
    // exists.
    fs::path page = (program.parent_path() / ".." / "share" / "quorvane" / "home" / "index.html").lexically_normal();
    EXPECT_EQ(std::string(DefaultSiteAddress()), "file://" + page.string());
}

TEST(FindDefaultBrowser, NamesTheDesktopsBrowser) {
    EXPECT_STREQ(FindDefaultBrowser(), DesktopBrowser().Program().string().c_str());
}

// What a process that sees only the desktop under `root` finds as the
// browser (first line), and how its launch of `site` went (second line).
std::vector<std::string> AskProbe(const fs::path& root, const std::string& site) {
    std::vector<std::string> variables = DesktopVariables(root);
    variables.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    variables.push_back("HOME=" + root.string());
    variables.push_back("PATH=/usr/bin:/bin");
    // Lets Qt run in the probe without a display.
    variables.push_back("QT_QPA_PLATFORM=offscreen");
    variables.push_back("DEFAULT_BROWSER_PROBE_SITE=" + site);
    auto output = testing_support::RunCapturingOutput(DEFAULT_BROWSER_PROBE, variables, root / "answer");
    // One line instead of two, so the caller's check of the count fails and shows this text.
    if (!output) return {"<not started>"};
    std::vector<std::string> lines;
    std::istringstream in(*output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct DesktopCase {
    const char* name;
    const char* program;  // made executable under the root; null: no desktop at all
    const char* exec;     // "@" stands for the root
    bool terminal;
    const char* answer;   // the same
    std::vector<std::string> started;  // what the launch starts, site last; empty: the dialog comes instead
};

class DefaultBrowserTest : public ::testing::TestWithParam<DesktopCase> {
protected:
    // Replaces from the start of the text each time, so the root must not contain an "@".
    std::string WithRoot(std::string text) const {
        for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, m_root.string());
        return text;
    }

    // Declared before m_root, which is initialised from it.
    testing_support::TemporaryFolder m_folder{"quorvane-browser"};
    const fs::path m_root = m_folder.Path();
};

TEST_P(DefaultBrowserTest, AnswersFromTheDesktopsAssociationsAndTheLaunchStartsIt) {
    const DesktopCase& c = GetParam();
    // Stays empty in the case without a desktop. It is read again only after the check for an
    // empty list of started words, so a case that expects a start must also name a program.
    std::optional<Recorder> program;
    if (c.program) {
        program.emplace(WithRoot(c.program));
        WriteDesktop(m_root, WithRoot(c.exec), c.terminal);
    }
    std::vector<std::string> lines = AskProbe(m_root, kSite);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], WithRoot(c.answer));
    if (c.started.empty()) {
        EXPECT_EQ(lines[1], "launched 0 dialogs 1");
        return;
    }
    EXPECT_EQ(lines[1], "launched 1 dialogs 0");
    std::vector<std::string> expected;
    for (const std::string& word : c.started) expected.push_back(WithRoot(word));
    EXPECT_EQ(program->Recorded(), expected);
}

// The .exe rule shows in what is launched. In ExeTwice the answer ends at the first .exe, so the
// --log argument is lost and the program gets only the site. WebView has no .exe, so its whole
// command is kept and --New-Window comes before the site. A program that needs a terminal counts
// as no browser: the answer is empty and the dialog comes up.
INSTANTIATE_TEST_SUITE_P(
    Desktops, DefaultBrowserTest,
    ::testing::Values(DesktopCase{"ExeQuotedWithSpaces", "@/Web Tools/Viewer.exe", R"("@/Web Tools/Viewer.exe" --new %u)",
                                  false, "@/Web Tools/Viewer.exe", {"@/Web Tools/Viewer.exe", kSite}},
                      DesktopCase{"ExeTwice", "@/bin/viewer.exe", "@/bin/viewer.exe --log=@/run.exe %U", false,
                                  "@/bin/viewer.exe", {"@/bin/viewer.exe", kSite}},
                      DesktopCase{"ArgumentsInTheirOwnCase", "@/bin/WebView", "@/bin/WebView --New-Window %u", false,
                                  "@/bin/WebView --New-Window", {"@/bin/WebView", "--New-Window", kSite}},
                      DesktopCase{"ProgramWithSpaces", "@/Web Apps/Open URL", R"("@/Web Apps/Open URL" --Tab %U)", false,
                                  R"("@/Web Apps/Open URL" --Tab)", {"@/Web Apps/Open URL", "--Tab", kSite}},
                      DesktopCase{"OnlyATerminalProgram", "@/bin/editor", "@/bin/editor %F", true, "", {}},
                      DesktopCase{"NoBrowser", nullptr, nullptr, false, "", {}}),
    testing_support::ByCaseName());

// The launch from a saver stand-in, with the file dialog answered from a
// list and a recorder as the browser.
class LaunchTest : public ProgramDialogTest {
protected:
    void SetUp() override {
        ProgramDialogTest::SetUp();
        m_browser.emplace(m_root / "Apps" / "Viewer");
        // Exists but is not executable, for the choice that cannot be started.
        std::ofstream(m_root / "Apps" / "readme.txt") << "not a program\n";
        ASSERT_TRUE(m_saver.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                     nullptr));
        // Takes the place of the real file dialog: each call is kept for the checks, and the next
        // prepared answer is used up. Once the list is empty the hook returns no value, which
        // counts as Cancel, so a loop that keeps asking comes to an end.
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
        ProgramDialogTest::TearDown();
    }

    // Sets m_path afresh from m_start, then passes it to the loop, which may put the user's choice
    // in it. Tests set m_start before the call and read m_path after it.
    BOOL Launch(const std::string& site = kSite) {
        m_path = m_start.c_str();
        return LaunchBrowserLoop(&m_saver, m_path, site.c_str());
    }

    std::string Browser() const { return m_browser->Program().string(); }
    std::string Missing() const { return (m_root / "Apps" / "Missing").string(); }

    testing_support::TemporaryFolder m_folder{"quorvane-launch"};
    const fs::path m_root = m_folder.Path();
    std::optional<Recorder> m_browser;
    CWnd m_saver;
    std::string m_start;
    CString m_path;
    std::deque<std::optional<std::string>> m_answers;  // none: Cancel
    std::vector<platform::user::FileDialogCall> m_calls;
};

// A path stored in upper case by an older version still starts.
TEST_F(LaunchTest, StartsTheProgramGivenInUpperCaseWithTheSite) {
    m_start = Upper(Browser());
    EXPECT_TRUE(Launch());
    EXPECT_EQ(m_browser->Recorded(), (std::vector<std::string>{Browser(), kSite}));
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(LaunchTest, StartsTheDesktopsBrowser) {
    // This recorder is shared between tests, so an earlier start's record has to go first.
    DesktopBrowser().Forget();
    m_start = static_cast<LPCSTR>(FindDefaultBrowser());
    EXPECT_TRUE(Launch());
    EXPECT_EQ(DesktopBrowser().Recorded(), (std::vector<std::string>{DesktopBrowser().Program().string(), kSite}));
}

TEST_F(LaunchTest, WithNoProgramTheDesktopOpensTheSite) {
    DesktopBrowser().Forget();
    // m_start is still empty here, so the loop gets no program at all; the desktop's browser must
    // start without the dialog.
    EXPECT_TRUE(Launch());
    EXPECT_EQ(DesktopBrowser().Recorded(), (std::vector<std::string>{DesktopBrowser().Program().string(), kSite}));
    EXPECT_TRUE(m_calls.empty());
}

// Browse… to a program in a folder with a blank in its name: the stored
// path is that one program, even with a program planted at its first word,
// and the site stays one argument, blanks and quotes and all.
struct SpacedPath {
    const char* name;
    const char* program;  // under the root
    const char* site;
};

class SpacedPathLaunchTest : public LaunchTest, public ::testing::WithParamInterface<SpacedPath> {};

TEST_P(SpacedPathLaunchTest, StartsThePathAsOneProgramWithTheSiteAsOneArgument) {
    Recorder spaced(m_root / GetParam().program);
    // If "My Browser/browser" were cut at its first blank, this program "My" would start instead.
    Recorder planted(m_root / "My");
    m_start = spaced.Program().string();
    Store("BrowserPath", m_start.c_str());
    // Goes through the stored setting and back, so the path is launched in the form the settings
    // keep it.
    m_start = Stored("BrowserPath");
    EXPECT_TRUE(Launch(GetParam().site));
    EXPECT_EQ(spaced.Recorded(), (std::vector<std::string>{spaced.Program().string(), GetParam().site}));
    // Checked after the right program has recorded its start; a record here would mean the path
    // was split.
    EXPECT_FALSE(fs::exists(m_root / "My.record"));
}

// The second program has two blanks in a row and one at its end, which trimming or joining would
// lose. The last site contains quotes and ends in a backslash, which would escape a closing quote
// if it were put in quotes without care.
INSTANTIATE_TEST_SUITE_P(
    Paths, SpacedPathLaunchTest,
    ::testing::Values(SpacedPath{"BlankInTheFolder", "My Browser/browser", kSite},
                      SpacedPath{"BlanksEverywhere", "My Browser/web  view ", kSite},
                      SpacedPath{"SiteWithBlanksAndQuotes", "My Browser/browser", R"(http://x/a b "c" d\)"}),
    testing_support::ByCaseName());

// A path typed in quotes, with arguments after it, is a command line.
TEST_F(LaunchTest, AQuotedProgramWithArgumentsIsACommandLine) {
    Recorder spaced(m_root / "My Browser" / "browser");
    // The quotes mark where the program ends, so the rest is passed on as arguments, with the site
    // after them.
    m_start = "\"" + spaced.Program().string() + "\" --new-window";
    EXPECT_TRUE(Launch());
    EXPECT_EQ(spaced.Recorded(), (std::vector<std::string>{spaced.Program().string(), "--new-window", kSite}));
}

TEST_F(LaunchTest, AnEmptySiteStartsTheBrowserWithoutAnAddress) {
    m_start = Browser();
    EXPECT_TRUE(Launch(""));
    // Just the program's own path: an empty site must not turn into an empty argument.
    EXPECT_EQ(m_browser->Recorded(), std::vector<std::string>{Browser()});
}

TEST_F(LaunchTest, AProgramThatDoesNotStartLeadsToTheDialogAndTheChoiceIsTriedAtOnce) {
    m_start = Missing();
    m_answers = {Browser()};
    EXPECT_TRUE(Launch());
    EXPECT_EQ(m_browser->Recorded(), (std::vector<std::string>{Browser(), kSite}));
    // The choice has replaced the path that failed, so the caller can keep it.
    EXPECT_STREQ(m_path, Browser().c_str());
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_TRUE(m_calls[0].open);
    EXPECT_EQ(m_calls[0].owner, m_saver.m_hWnd);
    EXPECT_EQ(m_calls[0].title, "Locate Default Web Browser");
    using Filter = std::pair<std::string, std::string>;
    EXPECT_EQ(m_calls[0].filters, (std::vector<Filter>{{"Programs", "*.exe"}, {"All Files", "*.*"}}));
    EXPECT_EQ(m_calls[0].defaultExtension, "exe");
    EXPECT_EQ(m_calls[0].flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
}

TEST_F(LaunchTest, AChosenFileThatDoesNotStartShowsTheDialogAgain) {
    m_start = Missing();
    // The first answer is a file that cannot be started, the second is Cancel. Two calls show that
    // the failed choice was tried and the dialog asked again.
    m_answers = {(m_root / "Apps" / "readme.txt").string(), std::nullopt};
    EXPECT_FALSE(Launch());
    EXPECT_EQ(m_calls.size(), 2u);
}

TEST_F(LaunchTest, AProgramThatDoesNotStartAndCancelStartNothing) {
    m_start = Missing();
    // With no answers prepared, the first dialog is cancelled. The path must then stay as it was,
    // although it does not work.
    EXPECT_FALSE(Launch());
    EXPECT_EQ(m_calls.size(), 1u);
    EXPECT_STREQ(m_path, Missing().c_str());
}

TEST_F(LaunchTest, ADialogThatCannotBeShownEndsTheAttempt) {
    m_start = Missing();
    // A path longer than the dialog's buffer makes it fail, as a broken one would.
    m_answers = {std::string(5000, 'x')};
    EXPECT_FALSE(Launch());
    // Just one call: a failing dialog must end the loop, or it would be opened again without end.
    EXPECT_EQ(m_calls.size(), 1u);
}

}  // namespace
}  // namespace program_dialogs
