#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <csignal>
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

const char kFile[] = "quor.ini";

class Profile : public ConfigHomeTest {
protected:
    fs::path File() const { return WindowsDirectory() / kFile; }

    void WriteFile(const std::string& text) const { WriteText(File(), text); }
    std::string ReadFile() const {
        std::ifstream file(File(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static fs::perms Permissions(const fs::path& path) {
        return fs::status(path).permissions() & fs::perms::mask;
    }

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
    EXPECT_EQ(static_cast<int16_t>(GetPrivateProfileInt("Settings", "clockadjust0", -300, kFile)),
              -300);
    EXPECT_FALSE(fs::exists(WindowsDirectory()));
}

TEST_F(Profile, FirstWriteCreatesAPrivateDirectoryAndFile) {
    EXPECT_STREQ(GetWindowsDirectoryPath(), WindowsDirectory().c_str());
    ASSERT_TRUE(Write("Settings", "DST", "1"));
    EXPECT_EQ(ReadFile(), "[Settings]\nDST=1\n");
    EXPECT_EQ(Permissions(WindowsDirectory()), fs::perms::owner_all);
    EXPECT_EQ(Permissions(File()), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Profile, RewrittenFileBecomesPrivate) {
    WriteFile("[Settings]\n");
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    ASSERT_TRUE(Write("Settings", "Password", "0A1B"));
    EXPECT_EQ(Permissions(File()), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Profile, SectionsAndKeysMatchWithoutRegardToCase) {
    WriteFile("[settings]\nTIMEZONE=15\n");
    EXPECT_EQ(Get("Settings", "TimeZone"), "15");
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
    EXPECT_EQ(Get("Other", "Colour"), "blue");
}

TEST_F(Profile, NullTextRemovesTheKeyAndNullKeyTheSection) {
    WriteFile("[A]\nx=1\ny=2\n[B]\nz=3\n");
    ASSERT_TRUE(Write("A", "x", nullptr));
    EXPECT_EQ(ReadFile(), "[A]\ny=2\n[B]\nz=3\n");
    ASSERT_TRUE(Write("a", nullptr, nullptr));
    EXPECT_EQ(ReadFile(), "[B]\nz=3\n");
    EXPECT_TRUE(Write("Missing", nullptr, nullptr));
    EXPECT_EQ(ReadFile(), "[B]\nz=3\n");
}

TEST_F(Profile, NullKeyListsTheKeysAndNullSectionTheSections) {
    WriteFile("[A]\nfirst=1\n; comment\nsecond=2\n[B]\n");
    char buffer[64];
    DWORD length = GetPrivateProfileString("a", nullptr, "", buffer, sizeof buffer, kFile);
    EXPECT_EQ(std::string(buffer, length + 1), std::string("first\0second\0\0", 14));
    length = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, kFile);
    EXPECT_EQ(std::string(buffer, length + 1), std::string("A\0B\0\0", 5));
    // A list that does not fit ends in two NULs and counts size - 2.
    length = GetPrivateProfileString("A", nullptr, "", buffer, 9, kFile);
    EXPECT_EQ(length, 7u);
    EXPECT_EQ(std::string(buffer, 9), std::string("first\0s\0\0", 9));
}

struct ValueCase {
    const char* name;
    const char* stored;
    const char* read;
};

class ProfileValue : public Profile, public testing::WithParamInterface<ValueCase> {};

TEST_P(ProfileValue, LosesSurroundingBlanksAndQuotes) {
    WriteFile(std::string("[S]\nkey=") + GetParam().stored + "\n");
    EXPECT_EQ(Get("S", "key", "default"), GetParam().read);
}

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
    EXPECT_EQ(static_cast<int>(value), GetParam().read);
    EXPECT_EQ(static_cast<int16_t>(value), GetParam().read);
}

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
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    BOOL written = Write("Settings", "BrowserPath", std::string(200, 'p').c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(WindowsDirectory()), fs::directory_iterator()), 1);
}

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
    std::mt19937 random(12);
    for (int kill = 0; kill < 60; ++kill) {
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (int i = 0;; ++i) Write("Settings", "Password", std::to_string(i).c_str());
        }
        usleep(useconds_t(random() % 3000));
        ::kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
    }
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
            for (int i = 0; i < 100; ++i) all = Write("Settings", key, std::to_string(i).c_str()) && all;
            _exit(all ? 0 : 1);
        }
        writers.push_back(writer);
    }
    for (pid_t writer : writers) {
        int status = 0;
        waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Get("Settings", "DST"), "0");
    EXPECT_EQ(FilesIn(WindowsDirectory()), std::vector<std::string>{kFile});
}

// Earlier writes named each temporary file afresh; what they left holds a
// copy of the profile with its password.
TEST_F(Profile, LeftoversOfEarlierWritesAreRemovedByTheNextWrite) {
    WriteFile("[Settings]\nDST=0\n");
    for (const char* leftover : {".quor.ini.a1B2c3", ".quor.ini.new"}) {
        WriteText(WindowsDirectory() / leftover, "[Settings]\nPassword=3B59\n");
        fs::permissions(WindowsDirectory() / leftover, fs::perms::all);
    }
    WriteText(WindowsDirectory() / ".quor.ini.kept", "not a leftover of ours");
    ASSERT_TRUE(Write("Settings", "DST", "1"));
    EXPECT_EQ(FilesIn(WindowsDirectory()), (std::vector<std::string>{".quor.ini.kept", kFile}));
    EXPECT_EQ(ReadFile(), "[Settings]\nDST=1\n");
    EXPECT_EQ(Permissions(File()), fs::perms::owner_read | fs::perms::owner_write);
}

// A value spread over lines would add keys of its own to the file.
TEST_F(Profile, TextWithLineBreaksIsRefused) {
    WriteFile("[Settings]\n");
    EXPECT_FALSE(Write("Settings", "BrowserPath", "x\n[Settings]\nPassword="));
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
    EXPECT_FALSE(fs::exists(WindowsDirectory()));
}

TEST_F(Profile, FileWithCrLfLinesKeepsThem) {
    WriteFile("[Settings]\r\nDST=0\r\n");
    EXPECT_EQ(Get("Settings", "DST"), "0");
    ASSERT_TRUE(Write("Settings", "TimeZone", "15"));
    EXPECT_EQ(ReadFile(), "[Settings]\r\nDST=0\r\nTimeZone=15\r\n");
}

TEST_F(Profile, RelativeConfigHomeIsIgnored) {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    setenv("HOME", Root().c_str(), 1);
    std::string directory = GetWindowsDirectoryPath();
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(directory, (Root() / ".config" / kProfileFolder).string());
}

}  // namespace
