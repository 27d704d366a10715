// Starting programs with WinExec, and the registry's answers about the web
// browser, against recorder scripts that write down how they were started.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/shell/command_line.h"
#include "platform/windows.h"
#include "support/child_process.h"
#include "support/case_names.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::shell::SplitCommandLine;
using platform::shell::WithoutFieldCodes;

struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> words;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, FollowsTheWindowsRules) { EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().words); }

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

struct FieldCodeCase {
    const char* name;
    const char* exec;
    const char* command;
};

class FieldCodeTest : public ::testing::TestWithParam<FieldCodeCase> {};

TEST_P(FieldCodeTest, AreRemoved) { EXPECT_EQ(WithoutFieldCodes(GetParam().exec), GetParam().command); }

INSTANTIATE_TEST_SUITE_P(DesktopEntries, FieldCodeTest,
                         ::testing::Values(FieldCodeCase{"AtTheEnd", "firefox %u", "firefox"},
                                           FieldCodeCase{"BetweenArguments", "/usr/bin/browser --new %U --x",
                                                         "/usr/bin/browser --new --x"},
                                           FieldCodeCase{"Several", "app %f %F %i %c %k", "app"},
                                           FieldCodeCase{"DoubledPercent", "app --rate 50%%", "app --rate 50%"},
                                           FieldCodeCase{"None", "app", "app"}),
                         testing_support::ByCaseName());

// A folder with a recorder script that writes its arguments, one a line,
// to a file beside it.
class RecorderFolder {
public:
    RecorderFolder() {
        m_root = fs::temp_directory_path() / ("quorvane-shell-" + std::to_string(getpid()) + "-" + std::to_string(++s_count));
        fs::create_directories(m_root / "Apps" / "Web");
        Script(m_root / "Apps" / "Web" / "Recorder");
        std::ofstream(m_root / "Apps" / "plain.txt") << "not a program\n";
    }
    ~RecorderFolder() { fs::remove_all(m_root); }

    fs::path Root() const { return m_root; }
    fs::path Recorder() const { return m_root / "Apps" / "Web" / "Recorder"; }

    void Script(const fs::path& path) const {
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << Record().string()
                            << ".tmp\"\nmv \"" << Record().string() << ".tmp\" \"" << Record().string() << "\"\n";
        fs::permissions(path, fs::perms::owner_all);
    }

    // The recorded words, waiting for the detached program to write them.
    std::vector<std::string> Recorded() const {
        for (int i = 0; i < 200 && !fs::exists(Record()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Record());
        std::vector<std::string> words;
        for (std::string line; std::getline(in, line);) words.push_back(line);
        return words;
    }

private:
    fs::path Record() const { return m_root / "recorded"; }
    fs::path m_root;
    static inline int s_count = 0;
};

std::string Upper(std::string text) {
    AnsiUpper(text.data());
    return text;
}

TEST(WinExec, StartsAProgramGivenByAnUpperCasedPathWithItsArguments) {
    RecorderFolder folder;
    std::string command = Upper(folder.Recorder().string()) + R"( http://site/ "two words")";
    EXPECT_GE(WinExec(command.c_str(), SW_SHOW), 32u);
    EXPECT_EQ(folder.Recorded(), (std::vector<std::string>{folder.Recorder().string(), "http://site/", "two words"}));
}

TEST(WinExec, FindsAProgramWithoutASlashOnPath) {
    RecorderFolder folder;
    std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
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
// folders; one "name rc value" line per question.
std::map<std::string, std::pair<long, std::string>> AskRegistry(const fs::path& xdg) {
    std::vector<std::string> variables = {"XDG_DATA_HOME=" + (xdg / "data").string(),
                                          "XDG_DATA_DIRS=" + (xdg / "system").string(),
                                          "XDG_CONFIG_HOME=" + (xdg / "config").string(),
                                          "XDG_CONFIG_DIRS=" + (xdg / "config-system").string(),
                                          "HOME=" + xdg.string(), "PATH=/usr/bin:/bin"};
    std::map<std::string, std::pair<long, std::string>> answers;
    auto output = testing_support::RunCapturingOutput(REGISTRY_PROBE, variables, xdg / "answers");
    if (!output) return answers;
    std::istringstream in(*output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name, value;
        long rc;
        words >> name >> rc;
        std::getline(words >> std::ws, value);
        answers[name] = {rc, value};
    }
    return answers;
}

TEST(RegQueryValue, NamesTheDefaultBrowserAndItsCommandWhichReallyStarts) {
    RecorderFolder folder;
    fs::path xdg = folder.Root() / "xdg";
    fs::create_directories(xdg / "data" / "applications");
    fs::create_directories(xdg / "config");
    std::ofstream(xdg / "data" / "applications" / "webview.desktop")
        << "[Desktop Entry]\nType=Application\nName=Web View\nExec=" << folder.Recorder().string()
        << " %u\nMimeType=text/html;x-scheme-handler/http;\n";
    std::ofstream(xdg / "config" / "mimeapps.list") << "[Default Applications]\ntext/html=webview.desktop\n";

    auto answers = AskRegistry(xdg);
    ASSERT_EQ(answers.count("htm"), 1u);
    EXPECT_EQ(answers["htm"], std::make_pair(long(ERROR_SUCCESS), std::string("webview.desktop")));
    EXPECT_EQ(answers["command"], std::make_pair(long(ERROR_SUCCESS), folder.Recorder().string()));
    EXPECT_EQ(answers["small"].first, ERROR_MORE_DATA);
    EXPECT_EQ(answers["small"].second, "16");  // "webview.desktop" and its terminator
    EXPECT_EQ(answers["other"].first, ERROR_BADKEY);

    // As the program does: the command, upper-cased, with the site after it.
    std::string command = Upper(answers["command"].second) + " http://example.org/";
    EXPECT_GE(WinExec(command.c_str(), SW_SHOW), 32u);
    EXPECT_EQ(folder.Recorded(), (std::vector<std::string>{folder.Recorder().string(), "http://example.org/"}));
}

TEST(RegQueryValue, HasNoAnswerWithoutAnAssociation) {
    RecorderFolder folder;
    fs::path xdg = folder.Root() / "xdg";
    fs::create_directories(xdg / "data" / "applications");
    auto answers = AskRegistry(xdg);
    ASSERT_EQ(answers.count("htm"), 1u);
    EXPECT_EQ(answers["htm"].first, ERROR_BADKEY);
    EXPECT_EQ(answers["command"].first, ERROR_BADKEY);
}

}  // namespace
