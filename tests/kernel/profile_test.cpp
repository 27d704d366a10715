/*
 * Checks the private profile calls on real files: how values are found and trimmed, what a write
 * keeps, and when it must fail rather than lose settings. Get and Write go through the calls under
 * test, while WriteFile and ReadFile touch the file directly, so the stored bytes and the values
 * read are checked apart. Competing and killed writers are forked children that never return into
 * the test runner. Tests that give files to another user need the rights of root.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "config_home.h"
#include "support/case_names.h"

namespace {

namespace fs = std::filesystem;

// A bare name, which the profile calls place in the Windows directory.
const char kFile[] = "quor.ini";

class Profile : public ConfigHomeTest {
protected:
    fs::path File() const { return WindowsDirectory() / kFile; }

    void WriteFile(const std::string& text) const { WriteText(File(), text); }
    // A missing file reads as an empty string here, so a test that must tell the two apart asks
    // fs::exists.
    std::string ReadFile() const {
        std::ifstream file(File(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static fs::perms Permissions(const fs::path& path) {
        return fs::status(path).permissions() & fs::perms::mask;
    }

    // The string is built from the returned length and not up to the NUL, so a wrong count shows
    // as a wrong value. Values longer than 259 characters are cut.
    static std::string Get(LPCSTR section, LPCSTR key, LPCSTR defaultText = "") {
        char buffer[260];
        DWORD length = GetPrivateProfileString(section, key, defaultText, buffer, sizeof buffer, kFile);
        return std::string(buffer, length);
    }
    static BOOL Write(LPCSTR section, LPCSTR key, LPCSTR text) {
        return WritePrivateProfileString(section, key, text, kFile);
    }
};

TEST_F(Profile, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
    EXPECT_EQ(Get("Settings", "BrowserSite", "file:///home"), "file:///home");
    EXPECT_EQ(Get("Settings", "BrowserPath", nullptr), "");
    EXPECT_EQ(Get("Settings", "Password", "NONE  "), "NONE");  // trailing blanks dropped
    // The result is unsigned; the cast of its low 16 bits gives the negative default back.
    EXPECT_EQ(static_cast<int16_t>(GetPrivateProfileInt("Settings", "clockadjust0", -300, kFile)),
              -300);
    EXPECT_FALSE(fs::exists(WindowsDirectory()));
}

TEST_F(Profile, FirstWriteCreatesAPrivateDirectoryAndFile) {
    // The path is known before the directory exists; the write below creates it.
    EXPECT_STREQ(GetWindowsDirectoryPath(), WindowsDirectory().c_str());
    ASSERT_TRUE(Write("Settings", "DST", "1"));
    EXPECT_EQ(ReadFile(), "[Settings]\nDST=1\n");
    // The whole mode is compared, 0700 for the folder and 0600 for the file, so a single bit for
    // group or others fails.
    EXPECT_EQ(Permissions(WindowsDirectory()), fs::perms::owner_all);
    EXPECT_EQ(Permissions(File()), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Profile, RewrittenFileBecomesPrivate) {
    WriteFile("[Settings]\n");
    // The file starts as 0604. A rewrite that kept the old mode would leave the password readable
    // by others.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_TRUE(Write("Settings", "Password", "0A1B"));
    EXPECT_EQ(Permissions(File()), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Profile, SectionsAndKeysMatchWithoutRegardToCase) {
    WriteFile("[settings]\nTIMEZONE=15\n");
    EXPECT_EQ(Get("Settings", "TimeZone"), "15");
    // The write finds the existing line in spite of the case and changes its value only: the file
    // keeps its own spelling and gets no second section.
    ASSERT_TRUE(Write("SETTINGS", "timezone", "16"));
    EXPECT_EQ(ReadFile(), "[settings]\nTIMEZONE=16\n");
}

TEST_F(Profile, WritingKeepsEverythingElseInItsPlace) {
    WriteFile(
        "; written by hand\n"
        "[Other]\n"
        "Colour = blue\n"
        "\n"
        "[Settings]\n"
        "; the clocks\n"
        "clockname0=Rome\n"
        "DST=0\n"
        "\n"
        "; the last section\n"
        "[Last]\n"
        "x=1\n");
    // DST is changed where it stands. Blobs is new and follows the last key of its section, ahead
    // of the blank line and the comment that lead to [Last]. The new section goes to the end after
    // a blank line.
    ASSERT_TRUE(Write("Settings", "DST", "1"));
    ASSERT_TRUE(Write("Settings", "Blobs", "1"));
    ASSERT_TRUE(Write("New", "Key", "v"));
    EXPECT_EQ(ReadFile(),
              "; written by hand\n"
              "[Other]\n"
              "Colour = blue\n"
              "\n"
              "[Settings]\n"
              "; the clocks\n"
              "clockname0=Rome\n"
              "DST=1\n"
              "Blobs=1\n"
              "\n"
              "; the last section\n"
              "[Last]\n"
              "x=1\n"
              "\n"
              "[New]\n"
              "Key=v\n");
    // The blanks around the equals sign belong neither to the key nor to the value.
    EXPECT_EQ(Get("Other", "Colour"), "blue");
}

TEST_F(Profile, NullTextRemovesTheKeyAndNullKeyTheSection) {
    WriteFile("[A]\nx=1\ny=2\n[B]\nz=3\n");
    ASSERT_TRUE(Write("A", "x", nullptr));
    EXPECT_EQ(ReadFile(), "[A]\ny=2\n[B]\nz=3\n");
    ASSERT_TRUE(Write("a", nullptr, nullptr));
    EXPECT_EQ(ReadFile(), "[B]\nz=3\n");
    // Removing a section that is not there succeeds and changes nothing.
    EXPECT_TRUE(Write("Missing", nullptr, nullptr));
    EXPECT_EQ(ReadFile(), "[B]\nz=3\n");
}

TEST_F(Profile, NullKeyListsTheKeysAndNullSectionTheSections) {
    WriteFile("[A]\nfirst=1\n; comment\nsecond=2\n[B]\n");
    char buffer[64];
    DWORD length = GetPrivateProfileString("a", nullptr, "", buffer, sizeof buffer, kFile);
    // Each name ends in a NUL and one more closes the list. The count leaves out the last: 6 + 7 =
    // 13, and length + 1 takes in all 14 bytes.
    EXPECT_EQ(std::string(buffer, length + 1), std::string("first\0second\0\0", 14));
    length = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, kFile);
    EXPECT_EQ(std::string(buffer, length + 1), std::string("A\0B\0\0", 5));
    // A list that does not fit ends in two NULs and counts size - 2.
    length = GetPrivateProfileString("A", nullptr, "", buffer, 9, kFile);
    // Nine bytes hold "first", its NUL, one letter of "second" and the two closing NULs.
    EXPECT_EQ(length, 7u);
    EXPECT_EQ(std::string(buffer, 9), std::string("first\0s\0\0", 9));
}

// `stored` is the raw text after the equals sign, `read` what the call must make of it.
struct ValueCase {
    const char* name;
    const char* stored;
    const char* read;
};

// Profile is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in testing::Test a second time.
class ProfileValue : public Profile, public testing::WithParamInterface<ValueCase> {};

TEST_P(ProfileValue, LosesSurroundingBlanksAndQuotes) {
    WriteFile(std::string("[S]\nkey=") + GetParam().stored + "\n");
    EXPECT_EQ(Get("S", "key", "default"), GetParam().read);
}

// One matching pair of quotes is taken off and the blanks inside it stay; a quote without a
// partner belongs to the value. Only the first equals sign divides the line. A key with nothing
// after it is present, so it gives an empty text and not the default.
INSTANTIATE_TEST_SUITE_P(Values, ProfileValue,
                         testing::Values(ValueCase{"Blanks", "  spaced out \t", "spaced out"},
                                         ValueCase{"DoubleQuotes", "\"quoted\"", "quoted"},
                                         ValueCase{"SingleQuotes", "'single'", "single"},
                                         ValueCase{"BlanksInsideQuotes", "\" inner blanks \"", " inner blanks "},
                                         ValueCase{"UnbalancedQuote", "\"unbalanced", "\"unbalanced"},
                                         ValueCase{"EqualsSign", "a=b", "a=b"},
                                         ValueCase{"Empty", "", ""}),
                         testing_support::ByCaseName());

TEST_F(Profile, LongValueIsCutToTheBuffer) {
    ASSERT_TRUE(Write("Settings", "BrowserPath", std::string(300, 'a').c_str()));
    char buffer[260];
    // Of 300 characters 259 fit beside the NUL, which the count leaves out.
    EXPECT_EQ(GetPrivateProfileString("Settings", "BrowserPath", "", buffer, sizeof buffer, kFile),
              259u);
    EXPECT_EQ(std::string(buffer), std::string(259, 'a'));
}

struct IntegerCase {
    const char* name;
    const char* stored;
    int read;
};

class ProfileInteger : public Profile, public testing::WithParamInterface<IntegerCase> {};

// Both casts a caller may use give the same number.
TEST_P(ProfileInteger, ReadsAsTheSixteenBitFunction) {
    WriteFile(std::string("[Settings]\nvalue=") + GetParam().stored + "\n");
    UINT value = GetPrivateProfileInt("Settings", "value", 99, kFile);
    // The value has to come back sign-extended: -300 returned as 65236 would pass the 16-bit cast
    // below but not this one.
    EXPECT_EQ(static_cast<int>(value), GetParam().read);
    EXPECT_EQ(static_cast<int16_t>(value), GetParam().read);
}

// Numbers wrap at 16 bits: 40000 - 65536 = -25536, and 65536 becomes 0. Reading stops at the first
// character that is no digit, so "12abc" is 12 and "abc" is 0. An empty value counts as missing
// and gives the default, 99.
INSTANTIATE_TEST_SUITE_P(Texts, ProfileInteger,
                         testing::Values(IntegerCase{"Negative", "-300", -300}, IntegerCase{"Positive", "540", 540},
                                         IntegerCase{"PlusSign", "+7", 7}, IntegerCase{"Blanks", " 42 ", 42},
                                         IntegerCase{"LettersAfter", "12abc", 12}, IntegerCase{"Letters", "abc", 0},
                                         IntegerCase{"MinusAlone", "-", 0}, IntegerCase{"Largest", "32767", 32767},
                                         IntegerCase{"PastTheLargest", "40000", -25536},
                                         IntegerCase{"SixteenBitsOver", "65536", 0}, IntegerCase{"Empty", "", 99}),
                         testing_support::ByCaseName());

TEST_F(Profile, MissingIntegerGivesTheDefault) {
    WriteFile("[Settings]\n");
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Settings", "TimeZone", 20, kFile)), 20);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Other", "TimeZone", -1, kFile)), -1);
}

// The write goes to a temporary file first; when it cannot be finished, the
// profile stays as it was and nothing is left behind.
TEST_F(Profile, FailedWriteLeavesTheOldFileIntact) {
    const std::string original = "[Settings]\nDST=0\n";
    WriteFile(original);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends a process that writes past its file size limit; ignored, it lets
    // the write fail with an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The old 17 bytes fit into 64, the new text with its 200 characters does not. Only the soft
    // limit is lowered, so it can be raised again.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    BOOL written = Write("Settings", "BrowserPath", std::string(200, 'p').c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(), original);
    // One entry is the profile itself; a second would be a temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(WindowsDirectory()), fs::directory_iterator()), 1);
}

// Sorted, because a directory is listed in no fixed order. Hidden files are included, so leftovers
// whose names begin with a dot show up.
std::vector<std::string> FilesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writers killed at random points of their writes, as a logout or a crash
// kills them: whatever they leave is private, and the next write leaves the
// profile alone in its folder.
TEST_F(Profile, WritesKilledMidwayLeaveNothingPastTheNextWrite) {
    ASSERT_TRUE(Write("Settings", "DST", "0"));
    // The seed is fixed, so the delays are the same in each run, though the point a kill hits
    // still depends on scheduling.
    std::mt19937 random(12);
    for (int kill = 0; kill < 60; ++kill) {
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The loop has no end of its own; the child stops only by the SIGKILL from the parent.
            for (int i = 0;; ++i) Write("Settings", "Password", std::to_string(i).c_str());
        }
        usleep(useconds_t(random() % 3000));
        ::kill(writer, SIGKILL);
        // Waiting makes sure that the writer is gone before the next one starts or the folder is
        // looked at.
        waitpid(writer, nullptr, 0);
    }
    // A temporary file may still lie here beside the profile. It can hold the password too, so it
    // must be as private.
    for (const auto& entry : fs::directory_iterator(WindowsDirectory()))
        EXPECT_EQ(Permissions(entry.path()), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
    ASSERT_TRUE(Write("Settings", "DST", "1"));
    EXPECT_EQ(FilesIn(WindowsDirectory()), std::vector<std::string>{kFile});
    EXPECT_EQ(Get("Settings", "DST"), "1");
}

// The saver and the settings dialog can write at the same moment: each
// write succeeds and leaves a whole profile, never a file emptied by the
// other writer.
TEST_F(Profile, WritersAtTheSameTimeEachLeaveAWholeProfile) {
    ASSERT_TRUE(Write("Settings", "DST", "0"));
    std::vector<pid_t> writers;
    for (const char* key : {"First", "Second"}) {
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            bool all = true;
            // `all` stands last so that Write still runs after an earlier failure.
            for (int i = 0; i < 100; ++i) all = Write("Settings", key, std::to_string(i).c_str()) && all;
            // The child has to end here: returning from the test body would run TearDown and then
            // the remaining tests a second time. _exit also keeps it from flushing output buffers
            // copied from the parent.
            _exit(all ? 0 : 1);
        }
        writers.push_back(writer);
    }
    for (pid_t writer : writers) {
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // DST was written before the fork, so both writers had to carry it through all their rewrites.
    EXPECT_EQ(Get("Settings", "DST"), "0");
    EXPECT_EQ(FilesIn(WindowsDirectory()), std::vector<std::string>{kFile});
}

// The one temporary name of a profile is ours, and a writer killed midway
// leaves it behind holding a copy with the password: the next write takes
// it. A name that merely looks like one of ours is the user's.
TEST_F(Profile, OnlyOurOwnTemporaryIsCleanedUp) {
    WriteFile("[Settings]\nDST=0\n");
    WriteText(WindowsDirectory() / ".quor.ini.new", "[Settings]\nPassword=3B59\n");
    // The leftover is open to everyone, so the last check shows that the new profile does not take
    // over its mode.
    fs::permissions(WindowsDirectory() / ".quor.ini.new", fs::perms::all);
    for (const char* kept : {".quor.ini.backup", ".quor.ini.a1B2c3"}) WriteText(WindowsDirectory() / kept, "mine");
    ASSERT_TRUE(Write("Settings", "DST", "1"));
    EXPECT_EQ(FilesIn(WindowsDirectory()), (std::vector<std::string>{".quor.ini.a1B2c3", ".quor.ini.backup", kFile}));
    EXPECT_EQ(ReadFile(), "[Settings]\nDST=1\n");
    EXPECT_EQ(Permissions(File()), fs::perms::owner_read | fs::perms::owner_write);
}

// A value spread over lines would add keys of its own to the file.
TEST_F(Profile, TextWithLineBreaksIsRefused) {
    WriteFile("[Settings]\n");
    EXPECT_FALSE(Write("Settings", "BrowserPath", "x\n[Settings]\nPassword="));
    // A carriage return counts as a line break too, and keys and section names are held to the
    // same rule as values.
    EXPECT_FALSE(Write("Settings", "Key\r", "1"));
    EXPECT_FALSE(Write("Sett\nings", "Key", "1"));
    EXPECT_EQ(ReadFile(), "[Settings]\n");
}

TEST_F(Profile, NameWithADirectoryIsUsedAsItStands) {
    std::string path = (Root() / "elsewhere.ini").string();
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", path.c_str()));
    char buffer[16];
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, sizeof buffer, path.c_str()), 1u);
    EXPECT_STREQ(buffer, "v");
    // The Windows directory was not even made, so the path was not looked up there.
    EXPECT_FALSE(fs::exists(WindowsDirectory()));
}

TEST_F(Profile, FileWithCrLfLinesKeepsThem) {
    WriteFile("[Settings]\r\nDST=0\r\n");
    EXPECT_EQ(Get("Settings", "DST"), "0");
    // The added line takes the line ending the file already uses, so the two kinds are not mixed.
    ASSERT_TRUE(Write("Settings", "TimeZone", "15"));
    EXPECT_EQ(ReadFile(), "[Settings]\r\nDST=0\r\nTimeZone=15\r\n");
}

TEST_F(Profile, RelativeConfigHomeIsIgnored) {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    // A relative XDG_CONFIG_HOME must be passed over for .config under HOME, so HOME points into
    // the test's folder while the path is asked for.
    setenv("HOME", Root().c_str(), 1);
    std::string directory = GetWindowsDirectoryPath();
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(directory, (Root() / ".config" / kProfileFolder).string());
}

}  // namespace

namespace {

// Values that reading would change if they were stored bare: blanks at an
// end, enclosing quotes; and a program path with spaces.
struct RoundTripCase {
    const char* name;
    const char* value;
};

class ProfileRoundTrip : public Profile, public testing::WithParamInterface<RoundTripCase> {};

// Reading strips blanks and a pair of quotes, so Write has to store such values in a form that
// survives it: stored bare, 'single' would come back as single.
TEST_P(ProfileRoundTrip, WrittenValueReadsBackExactly) {
    ASSERT_TRUE(Write("Settings", "BrowserPath", GetParam().value));
    EXPECT_EQ(Get("Settings", "BrowserPath", "default"), GetParam().value);
}

// QuotedWords begins and ends with quotes that are no pair: taking them off would leave /opt/a
// b/web" --new-window "x y.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileRoundTrip,
    testing::Values(RoundTripCase{"PathWithSpaces", "/tmp/My Browser/browser"},
                    RoundTripCase{"QuotedPath", "\"/tmp/My Browser/browser\""},
                    RoundTripCase{"QuotedWords", "\"/opt/a b/web\" --new-window \"x y\""},
                    RoundTripCase{"SingleQuotes", "'single'"}, RoundTripCase{"LeadingBlank", " leading"},
                    RoundTripCase{"TrailingBlank", "trailing "}, RoundTripCase{"OneQuote", "\""},
                    RoundTripCase{"Plain", "plain"}),
    testing_support::ByCaseName());

// Runs `body` in a child process under the given user and group ids; true
// when it returned true.
bool RunAs(uid_t user, const std::function<bool()>& body) {
    pid_t child = fork();
    if (child == 0) {
        // The groups go first, since a process that has given up root may no longer change them.
        // All three ids are set so that none is left to return to, and the body does not run if
        // either call fails.
        bool passed = setresgid(user, user, user) == 0 && setresuid(user, user, user) == 0 && body();
        // Only the exit status reaches the parent, so the body has to return its verdict; an
        // EXPECT that fails in the child would not fail the test.
        _exit(passed ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An id other than the one the tests run under is all they need.
constexpr uid_t kNobody = 65534;

std::string StandardErrorOf(const std::function<void()>& body) {
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search goes on one character after each match, so overlapping matches count as well:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Several settings, so that a write which began from an empty profile would visibly lose some.
const char kStored[] = "[Settings]\nPassword=3B59\nBrowserPath=/usr/bin/web\nclockname0=Rome\n";

// A profile that is there but cannot be read is no empty profile: writing
// one setting into it would lose all the others.
struct UnusableCase {
    const char* name;
    // Puts the unusable profile in place; false when this machine cannot.
    std::function<bool(const fs::path& file)> make;
    // What GetLastError must give after the refused write.
    DWORD error;
};

class UnusableProfile : public Profile, public testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableProfile, IsNeverOverwrittenAndReadsAsDefaultsWithOneWarning) {
    fs::create_directories(WindowsDirectory());
    if (!GetParam().make(File())) GTEST_SKIP() << "cannot be made here";
    // symlink_status does not follow a link, so a link replaced by a plain file is noticed below.
    const auto before = fs::symlink_status(File()).type();
    std::string warnings = StandardErrorOf([&] {
        EXPECT_EQ(Get("Settings", "BrowserPath", "none"), "none");
        EXPECT_EQ(Get("Settings", "clockname0", "New York"), "New York");
    });
    // Two reads give one warning that names the file; otherwise each key read would repeat it.
    EXPECT_EQ(Occurrences(warnings, File().string()), 1u) << warnings;
    // Cleared first, so the code checked below can only come from the write.
    SetLastError(0);
    EXPECT_FALSE(Write("Settings", "DST", "1"));
    EXPECT_EQ(GetLastError(), GetParam().error);
    EXPECT_EQ(fs::symlink_status(File()).type(), before);
    EXPECT_EQ(FilesIn(WindowsDirectory()), std::vector<std::string>{kFile});
}

// The settings are followed by 2 MiB of semicolons, a comment to the parser, so nothing but the
// size is wrong.
bool MakeTooLarge(const fs::path& file) {
    std::ofstream(file, std::ios::binary) << kStored << std::string(2 << 20, ';');
    return true;
}

bool LinkTo(const fs::path& file, const char* target) {
    fs::create_symlink(target, file);
    return true;
}

// The type has to be known before the content is read: opening a FIFO in the ordinary way waits
// for a writer, and /dev/zero has no end. /proc/self/mem passes as a regular file, so it is the
// read itself that fails.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableProfile,
    testing::Values(UnusableCase{"LargerThanOneMegabyte", MakeTooLarge, ERROR_FILE_TOO_LARGE},
                    UnusableCase{"AFolder", [](const fs::path& file) { return fs::create_directory(file); },
                                 ERROR_BAD_FILE_TYPE},
                    UnusableCase{"AFifo", [](const fs::path& file) { return mkfifo(file.c_str(), 0600) == 0; },
                                 ERROR_BAD_FILE_TYPE},
                    UnusableCase{"DevZero", [](const fs::path& file) { return LinkTo(file, "/dev/zero"); },
                                 ERROR_BAD_FILE_TYPE},
                    // Reading it at its start is an input/output error.
                    UnusableCase{"InputOutputError",
                                 [](const fs::path& file) { return LinkTo(file, "/proc/self/mem"); },
                                 ERROR_READ_FAULT}),
    testing_support::ByCaseName());

// Write-only for its owner: only a user other than root meets it.
TEST_F(Profile, UnreadableProfileOfTheUserIsKept) {
    WriteFile(kStored);
    fs::permissions(File(), fs::perms::owner_write);
    // The folders change owner as well, or the profile would be refused as another user's before
    // its own mode mattered.
    for (const fs::path& owned : {Root(), WindowsDirectory(), File()}) ASSERT_EQ(chown(owned.c_str(), kNobody, kNobody), 0);
    EXPECT_TRUE(RunAs(kNobody, [] {
        std::string warnings = StandardErrorOf([] { Get("Settings", "Password", "NONE"); });
        // The order counts: GetLastError is asked only after Write has failed.
        return Get("Settings", "Password", "NONE") == "NONE" && warnings.find("Permission denied") != std::string::npos &&
               !Write("Settings", "DST", "1") && GetLastError() == ERROR_ACCESS_DENIED;
    }));
    EXPECT_EQ(ReadFile(), kStored);
}

TEST_F(Profile, ReadOnlyProfileStaysReadOnly) {
    WriteFile(kStored);
    fs::permissions(File(), fs::perms::owner_read);
    // The missing write bit does not stop root, nor a rename over the file, so the mode itself has
    // to be respected.
    EXPECT_FALSE(Write("Settings", "DST", "1"));
    EXPECT_EQ(GetLastError(), ERROR_WRITE_PROTECT);
    EXPECT_EQ(ReadFile(), kStored);
    EXPECT_EQ(Permissions(File()), fs::perms::owner_read);
    EXPECT_EQ(Get("Settings", "clockname0"), "Rome");
}

// Dotfiles: the profile is a link into the user's own collection.
TEST_F(Profile, SymlinkedProfileIsWrittenThroughItsTarget) {
    const fs::path target = Root() / "dotfiles" / "quor.ini";
    WriteText(target, kStored);
    fs::create_directories(WindowsDirectory());
    // A relative target counts from the folder that holds the link, not from the current
    // directory.
    fs::create_symlink("../dotfiles/quor.ini", File());
    ASSERT_TRUE(Write("Settings", "DST", "1"));
    // A new file renamed onto the profile's name would replace the link and leave the target with
    // the old text.
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(ReadFile(), std::string(kStored) + "DST=1\n");
    EXPECT_EQ(FilesIn(WindowsDirectory()), std::vector<std::string>{kFile});
    // The temporary file may have been made beside the target, so both folders are checked for
    // leftovers.
    EXPECT_EQ(FilesIn(target.parent_path()), std::vector<std::string>{kFile});
}

TEST_F(Profile, DanglingLinkGetsItsTargetMade) {
    fs::create_directories(Root() / "dotfiles");
    fs::create_directories(WindowsDirectory());
    // The folder of the target exists but the file does not; the write has to create it there and
    // keep the link.
    fs::create_symlink(Root() / "dotfiles" / "quor.ini", File());
    ASSERT_TRUE(Write("Settings", "DST", "1"));
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(ReadFile(), "[Settings]\nDST=1\n");
}

TEST_F(Profile, HardLinkedProfileKeepsItsLink) {
    WriteFile(kStored);
    const fs::path other = Root() / "quor-copy.ini";
    fs::create_hard_link(File(), other);
    ASSERT_TRUE(Write("Settings", "DST", "1"));
    // A file renamed into place would have a link count of 1, and the other name would keep the
    // old text. Both names must still lead to the same, changed file.
    EXPECT_EQ(fs::hard_link_count(File()), 2u);
    EXPECT_TRUE(fs::equivalent(File(), other));
    EXPECT_EQ(ReadFile(), std::string(kStored) + "DST=1\n");
    EXPECT_EQ(FilesIn(WindowsDirectory()), std::vector<std::string>{kFile});
}

// Another user could have put there what the saver runs (BrowserPath).
struct ForeignCase {
    const char* name;
    // Runs after the profile has been written and changes the owner or the mode of the folder or
    // the file.
    std::function<void(const fs::path& folder, const fs::path& file)> make;
};

class ForeignProfile : public Profile, public testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignProfile, IsNeitherReadNorWritten) {
    WriteFile("[Settings]\nBrowserPath=/tmp/planted\n");
    GetParam().make(WindowsDirectory(), File());
    std::string warnings = StandardErrorOf([] { EXPECT_EQ(Get("Settings", "BrowserPath"), ""); });
    // The reader gets only the default, so the warning has to give the reason.
    EXPECT_NE(warnings.find("another user"), std::string::npos) << warnings;
    EXPECT_FALSE(Write("Settings", "DST", "1"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_OWNER);
    EXPECT_EQ(ReadFile(), "[Settings]\nBrowserPath=/tmp/planted\n");
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ForeignProfile,
    testing::Values(ForeignCase{"FolderOfAnotherUser",
                                [](const fs::path& folder, const fs::path&) {
                                    // A failing ASSERT leaves only the lambda it stands in, which
                                    // must return void; the test body goes on.
                                    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
                                }},
                    ForeignCase{"FolderWritableByAll",
                                [](const fs::path& folder, const fs::path&) {
                                    // With the sticky bit, as on /tmp, others cannot delete the
                                    // user's file, but they could put one there first. So the
                                    // folder is refused although its owner is right.
                                    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
                                }},
                    ForeignCase{"FileOfAnotherUser",
                                [](const fs::path&, const fs::path& file) {
                                    // The folder is still the user's own here; a foreign owner of
                                    // the file alone is enough for a refusal.
                                    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
                                }}),
    testing_support::ByCaseName());

// The city picker of a running saver and the settings dialog write at
// once: each read-modify-write is whole, so no key of either goes.
TEST_F(Profile, TwoProcessesWritingAThousandKeysEachLoseNone) {
    // Each write has to read the file, change one key and store the whole. Two writers starting
    // from the same old state would drop one of the two keys.
    constexpr int kWrites = 1000;
    std::vector<pid_t> writers;
    for (const char* prefix : {"saver", "dialog"}) {
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            bool all = true;
            for (int i = 0; i < kWrites; ++i)
                all = Write("Settings", (prefix + std::to_string(i)).c_str(), std::to_string(i).c_str()) && all;
            _exit(all ? 0 : 1);
        }
        writers.push_back(writer);
    }
    for (pid_t writer : writers) {
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The losses are counted, so a failure prints one number instead of up to 2000 lines. "gone"
    // cannot equal a stored number.
    int missing = 0;
    for (const char* prefix : {"saver", "dialog"})
        for (int i = 0; i < kWrites; ++i)
            missing += Get("Settings", (prefix + std::to_string(i)).c_str(), "gone") != std::to_string(i);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(FilesIn(WindowsDirectory()), std::vector<std::string>{kFile});
}

// The program reads a dozen keys at start: the file is opened once, and
// again only after it changed.
TEST_F(Profile, UnchangedFileIsReadOnce) {
    WriteFile(kStored);
    // Both times are set by hand, an hour back and one second later, so they differ even when the
    // two writes fall within one tick of the file system's clock.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(File(), past);
    // Non-blocking, so that read fails once the queue is empty and the counting loop ends.
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch begins after the file has been written, so the test's own open is not counted.
    ASSERT_GE(inotify_add_watch(watch, File().c_str(), IN_OPEN), 0);
    auto opens = [watch] {
        int count = 0;
        // One read can bring several records, each a header with `len` bytes after it. They are
        // used in place through a cast, which is why the buffer is aligned.
        alignas(inotify_event) char events[4096];
        for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
            for (char* at = events; at < events + got; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
                ++count;
        return count;
    };
    for (int i = 0; i < 15; ++i) EXPECT_EQ(Get("Settings", "clockname0"), "Rome");
    EXPECT_EQ(opens(), 1);
    WriteFile("[Settings]\nclockname0=Oslo\n");
    fs::last_write_time(File(), past + std::chrono::seconds(1));
    EXPECT_EQ(Get("Settings", "clockname0"), "Oslo");
    close(watch);
}

// A small file system of our own, filled to the last byte and then made
// read-only: each write fails, says why and leaves the profile whole.
class ProfileOnSmallDisk : public Profile {
protected:
    void SetUp() override {
        Profile::SetUp();
        fs::create_directories(WindowsDirectory());
        // The mode keeps the mounted folder private, as the profile calls demand. Mounting needs
        // special rights; where it fails the test is skipped and m_mounted stays false, so
        // TearDown unmounts nothing.
        if (mount("quorvane-test", WindowsDirectory().c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
        m_mounted = true;
    }
    void TearDown() override {
        // The mount has to go before the temporary folder is removed. MNT_DETACH takes it out of
        // the tree even while a file on it is open.
        if (m_mounted) umount2(WindowsDirectory().c_str(), MNT_DETACH);
        Profile::TearDown();
    }
    void Fill() const {
        std::ofstream filler(WindowsDirectory() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // The stream turns false at the first block that cannot be written, which is when the disk
        // is full.
        while (filler.write(block.data(), block.size())) {
        }
    }

private:
    bool m_mounted = false;
};

TEST_F(ProfileOnSmallDisk, FullDiskAndReadOnlyFileSystemFailTheWrite) {
    ASSERT_TRUE(Write("Settings", "Password", "3B59"));
    const std::string stored = ReadFile();
    Fill();
    // 5000 characters need more than one page of 4096 bytes, so the text cannot fit into the space
    // the old profile takes up.
    EXPECT_FALSE(Write("Settings", "BrowserPath", std::string(5000, 'p').c_str()));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(ReadFile(), stored);
    // With the filler gone the profile must be alone, so the failed write left no part of a file.
    fs::remove(WindowsDirectory() / "filler");
    EXPECT_EQ(FilesIn(WindowsDirectory()), std::vector<std::string>{kFile});

    // A remount changes only the flags of the existing mount; source and type are ignored and may
    // be null.
    ASSERT_EQ(mount(nullptr, WindowsDirectory().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    EXPECT_FALSE(Write("Settings", "DST", "1"));
    EXPECT_EQ(GetLastError(), ERROR_WRITE_PROTECT);
    EXPECT_EQ(ReadFile(), stored);
}

TEST(ErrorText, EveryCodeTheProfileReportsHasASentence) {
    for (DWORD code : {ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT, ERROR_READ_FAULT, ERROR_DISK_FULL, ERROR_BAD_FILE_TYPE,
                       ERROR_FILE_TOO_LARGE, ERROR_INVALID_OWNER, ERROR_INVALID_PARAMETER}) {
        char text[256];
        EXPECT_GT(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, text, sizeof text, nullptr), 0u) << code;
    }
    // Four bytes cannot hold a sentence, and the call must then return 0 rather than the count of
    // a cut text.
    char small[4];
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_DISK_FULL, 0, small, sizeof small, nullptr), 0u);
}

}  // namespace
