// Starting programs with WinExec, and the registry's answers about the web
// browser, against recorder scripts that write down how they were started.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/shell/command_line.h"
#include "platform/windows.h"
#include "support/child_process.h"
#include "support/case_names.h"
#include "support/temporary_folder.h"

// Checks the splitting and joining of command lines, the file addresses made from paths, and real
// program starts, which leave their evidence in a file that a recorder script writes. The string
// tests compare results directly; the WinExec tests run the script and poll for its file. The
// look-up tests build a small XDG desktop in a temporary folder, question it through AskRegistry
// in a separate process, and feed the command it answers back to WinExec here. The scripts of one
// folder share one record, so a second start in the same test needs Forget before it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::shell::SplitCommandLine;
using platform::shell::JoinCommandLine;
using platform::shell::SplitDesktopExec;

struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> words;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, FollowsTheWindowsRules) { EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().words); }

// Backslashes count only in front of a quote. In a\\"b c" the two become one and the quote opens a
// quoted stretch, giving a\b c; in a\\\"b the three become one backslash and a literal quote,
// giving a\"b; in C:\dir\file no quote follows, so they stay as written. A doubled quote inside
// quotes gives one quote, and an empty pair is a word of its own, while an empty line has no
// words.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SplitTest,
    ::testing::Values(SplitCase{"TwoWords", "viewer http://site/", {"viewer", "http://site/"}},
                      SplitCase{"RunsOfBlanks", "  viewer   a\tb  ", {"viewer", "a", "b"}},
                      SplitCase{"QuotedSpaces", R"("/opt/My Apps/viewer" "two words" x)",
                                {"/opt/My Apps/viewer", "two words", "x"}},
                      SplitCase{"QuotesInsideAWord", R"(p a"b c"d)", {"p", "ab cd"}},
                      SplitCase{"EscapedQuotes", R"(p \"quoted\")", {"p", "\"quoted\""}},
                      SplitCase{"EvenBackslashesBeforeAQuote", R"(p a\\"b c")", {"p", "a\\b c"}},
                      SplitCase{"OddBackslashesBeforeAQuote", R"(p a\\\"b)", {"p", "a\\\"b"}},
                      SplitCase{"BackslashesElsewhere", R"(p C:\dir\file)", {"p", "C:\\dir\\file"}},
                      SplitCase{"DoubledQuotesInQuotes", R"(p "say ""hi""")", {"p", "say \"hi\""}},
                      SplitCase{"EmptyQuotes", R"(p "")", {"p", ""}},
                      SplitCase{"EmptyLine", "", {}}),
    testing_support::ByCaseName());

struct ExecCase {
    const char* name;
    const char* exec;
    std::vector<std::string> words;
};

class DesktopExecTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(DesktopExecTest, FollowsTheDesktopEntryRules) {
    const std::vector<std::string> words = SplitDesktopExec(GetParam().exec);
    EXPECT_EQ(words, GetParam().words);
    // WinExec gets the same words back from the command line the registry answers.
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(words)), words) << JoinCommandLine(words);
}

// A word that is only a field code disappears, but "--url=%u" keeps its "--url=" part. "%%"
// becomes one percent sign, so "%%u" ends as the text "%u" and is not taken for a code again, and
// the unknown "%z" stays. Inside quotes a backslash is dropped only before characters that need
// escaping: "a\\b" loses one, "c\d" loses none. A single backslash at the very end is kept.
INSTANTIATE_TEST_SUITE_P(
    DesktopEntries, DesktopExecTest,
    ::testing::Values(
        ExecCase{"UrlCode", "firefox %u", {"firefox"}},
        ExecCase{"CaseKept", "/usr/bin/WebView --New-Window %U --x", {"/usr/bin/WebView", "--New-Window", "--x"}},
        ExecCase{"AllCodes", "app %f %F %i %c %k %d %D %n %N %v %m", {"app"}},
        ExecCase{"Percent", "app --rate 50%% %%u", {"app", "--rate", "50%", "%u"}},
        ExecCase{"CodeInsideAWord", "app --url=%u", {"app", "--url="}},
        ExecCase{"UnknownCodeKept", "app %z", {"app", "%z"}},
        ExecCase{"ProgramWithSpaces", R"("/opt/Web Apps/run" --profile "two words" %u)",
                 {"/opt/Web Apps/run", "--profile", "two words"}},
        ExecCase{"EscapedSpace", R"(/opt/Web\ Apps/run)", {"/opt/Web Apps/run"}},
        ExecCase{"QuotedEscapes", R"(app "say \"hi\"" "\$HOME \`x\`" "a\\b" "c\d")",
                 {"app", "say \"hi\"", "$HOME `x`", "a\\b", "c\\d"}},
        ExecCase{"QuotesInsideAWord", R"(app --name="Web View")", {"app", "--name=Web View"}},
        ExecCase{"EmptyQuotedKept", R"(app "" "%u")", {"app", ""}},
        ExecCase{"Blanks", "  app \t  x  ", {"app", "x"}},
        ExecCase{"TrailingBackslash", "app x\\", {"app", "x\\"}},
        ExecCase{"Nothing", "", {}}),
    testing_support::ByCaseName());

struct JoinCase {
    const char* name;
    std::vector<std::string> words;
};

class JoinTest : public ::testing::TestWithParam<JoinCase> {};

// Only the round trip is fixed, not the joined text itself, so JoinCommandLine may quote in
// another way as long as SplitCommandLine undoes it. The joined line is printed when the words
// differ.
TEST_P(JoinTest, SplitsBackIntoTheSameWords) {
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(GetParam().words)), GetParam().words)
        << JoinCommandLine(GetParam().words);
}

// These words break a joiner that only puts blanks between them: an empty word would vanish, and a
// blank or tab would cut one word in two. The word ending in two backslashes also needs quotes for
// its blank, and those backslashes must be doubled, or the closing quote would halve them to one.
INSTANTIATE_TEST_SUITE_P(
    Words, JoinTest,
    ::testing::Values(JoinCase{"Plain", {"/usr/bin/viewer", "--new", "http://site/"}},
                      JoinCase{"Blanks", {"/opt/My Apps/viewer", "two words", "tab\there"}},
                      JoinCase{"Empty", {"viewer", ""}},
                      JoinCase{"Quotes", {"viewer", "say \"hi\"", "\"", "a\\\"b"}},
                      JoinCase{"BackslashesBeforeTheEnd", {"viewer", "C:\\dir\\", "two words\\\\"}},
                      JoinCase{"BackslashesAlone", {"viewer", "C:\\dir\\file"}}),
    testing_support::ByCaseName());

struct AddressCase {
    const char* name;
    const char* path;
    const char* url;
};

class AddressTest : public ::testing::TestWithParam<AddressCase> {};

// On success the size comes back as the length without the terminator, unlike the size reported
// when the buffer is too small, which counts it.
TEST_P(AddressTest, IsTheFileAddressOfThePlainPath) {
    char url[260];
    DWORD size = sizeof url;
    ASSERT_EQ(UrlCreateFromPath(GetParam().path, url, &size, 0), S_OK);
    EXPECT_STREQ(url, GetParam().url);
    EXPECT_EQ(size, std::strlen(GetParam().url));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AddressTest,
    ::testing::Values(AddressCase{"Plain", "/usr/share/quorvane/home/index.html", "file:///usr/share/quorvane/home/index.html"},
                      AddressCase{"StepsUp", "/opt/q/bin/../share/./home/index.html", "file:///opt/q/share/home/index.html"},
                      AddressCase{"Escaped", "/home/ann/My Tree/100%/a#b?.html", "file:///home/ann/My%20Tree/100%25/a%23b%3F.html"}),
    testing_support::ByCaseName());

TEST(UrlCreateFromPath, SaysHowMuchRoomItNeedsAndRefusesARelativePath) {
    char url[8];
    DWORD size = sizeof url;
    EXPECT_EQ(UrlCreateFromPath("/usr/share/index.html", url, &size, 0), E_POINTER);
    // The address has 28 characters, so with the terminator the answer is 29.
    EXPECT_EQ(size, sizeof "file:///usr/share/index.html");
    // The failed call replaced the size with the room it needs, so it has to be set to the real
    // buffer size again before the next call.
    size = sizeof url;
    EXPECT_EQ(UrlCreateFromPath("share/index.html", url, &size, 0), E_INVALIDARG);
}

// A folder with a recorder script that writes its arguments, one a line,
// to a file beside it.
class RecorderFolder {
public:
    // Lays out Apps/Web/Recorder in mixed case, which the upper-casing test relies on, and
    // plain.txt, which exists but is never made executable.
    RecorderFolder() {
        fs::create_directories(m_root / "Apps" / "Web");
        Script(m_root / "Apps" / "Web" / "Recorder");
        std::ofstream(m_root / "Apps" / "plain.txt") << "not a program\n";
    }

    fs::path Root() const { return m_root; }
    fs::path Recorder() const { return m_root / "Apps" / "Web" / "Recorder"; }

    // The script writes "$0" first, so a record also shows under which path the program was
    // started. It writes to a ".tmp" file and then renames it, so a reader that finds the record
    // finds it whole. An argument with a line break in it would read back as two words.
    void Script(const fs::path& path) const {
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << Record().string()
                            << ".tmp\"\nmv \"" << Record().string() << ".tmp\" \"" << Record().string() << "\"\n";
        // A file made by ofstream has no execute permission, and without it the script could not
        // be started. The stream is a temporary, closed at the end of its statement, so the text
        // is complete by now.
        fs::permissions(path, fs::perms::owner_all);
    }

    // The recorded words, waiting for the detached program to write them.
    std::vector<std::string> Recorded() const {
        // Polls up to 200 times at 10 ms, about two seconds. If nothing is written by then, the
        // stream fails to open and the result is empty, so the caller's comparison fails instead
        // of hanging.
        for (int i = 0; i < 200 && !fs::exists(Record()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Record());
        std::vector<std::string> words;
        for (std::string line; std::getline(in, line);) words.push_back(line);
        return words;
    }

    // Needed between two starts in one folder: Recorded waits only for the file to exist and would
    // return the earlier start's words at once.
    void Forget() const { fs::remove(Record()); }
    // No start within a moment; a detached program writes well within it.
    bool StartedNothing() const {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return !fs::exists(Record());
    }

private:
    fs::path Record() const { return m_root / "recorded"; }
    // Must stay declared before m_root, whose initialiser reads the path from it.
    testing_support::TemporaryFolder m_made{"quorvane-shell"};
    const fs::path m_root = m_made.Path();
};

// Works in place on its own copy of the text, so the caller's string keeps its case.
std::string Upper(std::string text) {
    AnsiUpper(text.data());
    return text;
}

TEST(WinExec, StartsAProgramGivenByAnUpperCasedPathWithItsArguments) {
    RecorderFolder folder;
    // The whole path is upper-cased, the temporary folder's part included, while the expected
    // first word has the case on disk. WinExec therefore has to find the real names without regard
    // to case. The arguments are added afterwards and must arrive unchanged.
    std::string command = Upper(folder.Recorder().string()) + R"( http://site/ "two words")";
    EXPECT_GE(WinExec(command.c_str(), SW_SHOW), 32u);
    EXPECT_EQ(folder.Recorded(), (std::vector<std::string>{folder.Recorder().string(), "http://site/", "two words"}));
}

TEST(WinExec, FindsAProgramWithoutASlashOnPath) {
    RecorderFolder folder;
    // A copy, because the setenv below may invalidate what getenv points to. A PATH that was not
    // set comes back as an empty one.
    std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // The first folder does not exist, so the search has to go on past it to the recorder's
    // folder.
    setenv("PATH", ("/nonexistent:" + (folder.Root() / "Apps" / "Web").string() + ":/usr/bin:/bin").c_str(), 1);
    UINT started = WinExec("RECORDER --flag", SW_SHOW);
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_GE(started, 32u);
    EXPECT_EQ(folder.Recorded(), (std::vector<std::string>{folder.Recorder().string(), "--flag"}));
}

TEST(WinExec, SaysWhyAProgramCouldNotStart) {
    RecorderFolder folder;
    struct Failure {
        std::string command;
        UINT code;
    };
    const fs::path root = folder.Root();
    // The code tells how far the search got: 2 when the folder exists but the file does not, 3
    // when the folder itself is missing, and 11 when the path exists but cannot be run, be it a
    // text file or a folder. A bare name found nowhere on PATH and an empty command both give 2.
    for (const Failure& failure : {Failure{(root / "Apps" / "Web" / "missing").string(), 2},
                                   Failure{(root / "Nowhere" / "Recorder").string() + " x", 3},
                                   Failure{(root / "Apps" / "plain.txt").string(), 11},
                                   Failure{(root / "Apps" / "Web").string(), 11},
                                   Failure{"quorvane-no-such-program-anywhere", 2}, Failure{"", 2}}) {
        SCOPED_TRACE(failure.command);
        EXPECT_EQ(WinExec(failure.command.c_str(), SW_SHOW), failure.code);
    }
}

// The registry's answers, from a process of its own with the given XDG
// folders; one "name rc value" line per question. With `open`, the process
// also hands that file to ShellExecute ("open rc").
std::map<std::string, std::pair<long, std::string>> AskRegistry(const fs::path& xdg, const std::string& path,
                                                                const std::string& open = "") {
    // The data and configuration folders all lie under the test's own folder, so associations set
    // up on the machine cannot change the answers.
    std::vector<std::string> variables = {"XDG_DATA_HOME=" + (xdg / "data").string(),
                                          "XDG_DATA_DIRS=" + (xdg / "system").string(),
                                          "XDG_CONFIG_HOME=" + (xdg / "config").string(),
                                          "XDG_CONFIG_DIRS=" + (xdg / "config-system").string(),
                                          "HOME=" + xdg.string(), "PATH=" + path + ":/usr/bin:/bin"};
    if (!open.empty()) variables.push_back("REGISTRY_PROBE_OPEN=" + open);
    std::map<std::string, std::pair<long, std::string>> answers;
    auto output = testing_support::RunCapturingOutput(REGISTRY_PROBE, variables, xdg / "answers");
    // A probe that did not run gives an empty map; callers have to tell that from real answers.
    if (!output) return answers;
    std::istringstream in(*output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name, value;
        long rc;
        words >> name >> rc;
        // The rest of the line is taken whole, because a command contains blanks: a line such as
        // command 0 /x/viewer --new gives the value "/x/viewer --new". A line without a value
        // leaves it empty.
        std::getline(words >> std::ws, value);
        answers[name] = {rc, value};
    }
    return answers;
}

// The search starts over from the beginning after each replacement, so the root must not contain
// an "@" itself.
std::string WithRoot(std::string text, const fs::path& root) {
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, root.string());
    return text;
}

struct DesktopEntry {
    const char* id;
    const char* exec;  // "@" stands for the folder's root
    bool terminal;
    // Types separated by semicolons, with one after the last. SetUp writes the text as it stands
    // into the entry and splits it for the cache.
    const char* types;
};

// The look-up and the opener on one desktop: every entry's program is the
// recorder, under its own name.
struct LookUpCase {
    const char* name;
    std::vector<DesktopEntry> entries;
    const char* defaults;  // the lines of [Default Applications]
    const char* browser;   // the id ".htm" names; empty: none
    std::vector<std::string> started;  // the words of the browser's command with a site after it; "@" the root
    bool opens;  // whether the desktop's opener starts a program for an HTML file
};

// Blanks in both the folder and the program name, so the command works only if its quotes survive
// the way through the registry's answer.
constexpr const char* kWebView = "@/Web Apps/Web View";
constexpr const char* kEditor = "@/Apps/Web/editor";

class LookUpTest : public ::testing::TestWithParam<LookUpCase> {
protected:
    // Writes the whole desktop before the test body starts the probe, since the associations are
    // read there once.
    void SetUp() override {
        m_xdg = m_folder.Root() / "xdg";
        fs::create_directories(m_xdg / "data" / "applications");
        fs::create_directories(m_xdg / "config");
        fs::create_directories(m_folder.Root() / "Web Apps");
        fs::create_directories(m_folder.Root() / "home");
        m_folder.Script(WithRoot(kWebView, m_folder.Root()));
        m_folder.Script(WithRoot(kEditor, m_folder.Root()));
        std::ofstream(m_folder.Root() / "home" / "index.html") << "<html></html>\n";
        // GIO learns which entries take a type from the cache that
        // update-desktop-database writes, and a file's type from the MIME database.
        std::map<std::string, std::string> takers;
        for (const DesktopEntry& entry : GetParam().entries) {
            std::ofstream(m_xdg / "data" / "applications" / entry.id)
                << "[Desktop Entry]\nType=Application\nName=" << entry.id << "\nExec=" << WithRoot(entry.exec, m_folder.Root())
                << "\nTerminal=" << (entry.terminal ? "true" : "false") << "\nMimeType=" << entry.types << "\n";
            // Turns entries into lists by type. With the browser and the editor entry, text/html
            // collects "webview.desktop;editor.desktop;" in the order of the case's entries. The
            // semicolon that ends a list of types yields no empty type.
            std::istringstream types(entry.types);
            for (std::string type; std::getline(types, type, ';');) takers[type] += std::string(entry.id) + ";";
        }
        // Flushed by its destructor when SetUp returns, which is still before the probe runs.
        std::ofstream cache(m_xdg / "data" / "applications" / "mimeinfo.cache");
        cache << "[MIME Cache]\n";
        for (const auto& [type, ids] : takers) cache << type << "=" << ids << "\n";
        // With an error code, a link that cannot be made raises no exception, and the set-up goes
        // on without it.
        std::error_code noDatabase;
        fs::create_directory_symlink("/usr/share/mime", m_xdg / "data" / "mime", noDatabase);
        std::ofstream(m_xdg / "config" / "mimeapps.list") << "[Default Applications]\n" << GetParam().defaults;
    }

    RecorderFolder m_folder;
    fs::path m_xdg;
};

TEST_P(LookUpTest, NamesAWindowedBrowserWhoseCommandStartsWithItsArgumentsAsWritten) {
    const LookUpCase& c = GetParam();
    const fs::path page = m_folder.Root() / "home" / "index.html";
    auto answers = AskRegistry(m_xdg, (m_folder.Root() / "Apps" / "Web").string(), page.string());
    // Reading a missing name from the map creates {0, ""}, and 0 is ERROR_SUCCESS, so a probe
    // without answers has to be stopped here.
    ASSERT_EQ(answers.count("htm"), 1u);
    if (!*c.browser) {
        EXPECT_EQ(answers["htm"].first, ERROR_BADKEY) << answers["htm"].second;
        EXPECT_EQ(answers["command"].first, ERROR_BADKEY);
    } else {
        EXPECT_EQ(answers["htm"], std::make_pair(long(ERROR_SUCCESS), std::string(c.browser)));
        ASSERT_EQ(answers["command"].first, ERROR_SUCCESS);
    }
    // The opener ran first, in the other process.
    if (c.opens) {
        EXPECT_GT(answers["open"].first, 32);
        std::vector<std::string> opened = m_folder.Recorded();
        ASSERT_FALSE(opened.empty());
        // Only the end is compared, so the opener may hand over a plain path or a file address.
        EXPECT_TRUE(opened.back().ends_with("/home/index.html")) << opened.back();
    } else {
        EXPECT_EQ(answers["open"].first, SE_ERR_NOASSOC);
        // The record is shared by the folder's scripts, so this covers the editor as well as the
        // browser.
        EXPECT_TRUE(m_folder.StartedNothing());
    }
    if (!*c.browser) return;

    // As the program does: the command with the site after it.
    m_folder.Forget();
    std::string command = answers["command"].second + " http://example.org/";
    EXPECT_GE(WinExec(command.c_str(), SW_SHOW), 32u) << command;
    std::vector<std::string> expected;
    for (const std::string& word : c.started) expected.push_back(WithRoot(word, m_folder.Root()));
    EXPECT_EQ(m_folder.Recorded(), expected);
}

const DesktopEntry kBrowserEntry{"webview.desktop", R"("@/Web Apps/Web View" --New-Window %u)", false,
                                 "text/html;x-scheme-handler/http;"};
const DesktopEntry kEditorEntry{"editor.desktop", "@/Apps/Web/editor %F", true, "text/html;text/plain;"};
// Runs the editor's script, so if this entry were chosen by mistake, the first recorded word would
// show it.
const DesktopEntry kTextBrowserEntry{"textweb.desktop", "@/Apps/Web/editor %u", true, "x-scheme-handler/http;"};
const std::vector<std::string> kStartedBrowser = {kWebView, "--New-Window", "http://example.org/"};

// The browser and the opener can differ. In the first case the web scheme leads to
// webview.desktop, but the default for text/html is a terminal editor, so a browser is named and
// the page still does not open. In the recorder case the entry takes only the web scheme, with the
// same outcome. When the default web handler needs a terminal, the windowed entry that also takes
// the scheme is named in its place.
INSTANTIATE_TEST_SUITE_P(
    Desktops, LookUpTest,
    ::testing::Values(
        LookUpCase{"WebHandlerBeforeATerminalEditorForHtml",
                   {kBrowserEntry, kEditorEntry},
                   "x-scheme-handler/http=webview.desktop\ntext/html=editor.desktop\n",
                   "webview.desktop",
                   kStartedBrowser,
                   false},
        LookUpCase{"OnlyATerminalEditorForHtml", {kEditorEntry}, "text/html=editor.desktop\n", "", {}, false},
        LookUpCase{"HtmlHandlerWithoutAWebHandler", {kBrowserEntry}, "text/html=webview.desktop\n", "webview.desktop",
                   kStartedBrowser, true},
        LookUpCase{"ATerminalWebHandlerIsPassedOver",
                   {kBrowserEntry, kTextBrowserEntry},
                   "x-scheme-handler/http=textweb.desktop\n",
                   "webview.desktop",
                   kStartedBrowser,
                   true},
        LookUpCase{"ProgramFoundOnPath",
                   {{"recorder.desktop", "Recorder --Profile Work %U", false, "x-scheme-handler/http;"}},
                   "x-scheme-handler/http=recorder.desktop\n",
                   "recorder.desktop",
                   {"@/Apps/Web/Recorder", "--Profile", "Work", "http://example.org/"},
                   false},
        LookUpCase{"NoAssociation", {}, "", "", {}, false}),
    testing_support::ByCaseName());

TEST(RegQueryValue, SaysHowMuchRoomTheAnswerNeedsAndKnowsOnlyTheBrowserKeys) {
    RecorderFolder folder;
    fs::path xdg = folder.Root() / "xdg";
    fs::create_directories(xdg / "data" / "applications");
    fs::create_directories(xdg / "config");
    std::ofstream(xdg / "data" / "applications" / "webview.desktop")
        << "[Desktop Entry]\nType=Application\nName=Web View\nExec=" << folder.Recorder().string()
        << " %u\nMimeType=text/html;x-scheme-handler/http;\n";
    std::ofstream(xdg / "config" / "mimeapps.list") << "[Default Applications]\ntext/html=webview.desktop\n";
    // No file to open is passed, so the probe only asks its questions.
    auto answers = AskRegistry(xdg, "");
    // The probe asks this one with a size of 4, too small for the id. "other" below asks for
    // ".txt", which gets no answer although the desktop has a browser.
    EXPECT_EQ(answers["small"].first, ERROR_MORE_DATA);
    EXPECT_EQ(answers["small"].second, "16");  // "webview.desktop" and its terminator
    EXPECT_EQ(answers["other"].first, ERROR_BADKEY);
}

}  // namespace
