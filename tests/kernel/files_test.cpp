/*
 * Checks where OpenFile looks for a bare name, and how the handle it returns is read, moved and
 * closed. Each test works in a current directory and a Windows directory of its own, both under
 * one temporary folder, so only files the test wrote can be found.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/kernel/kernel.h"
#include "config_home.h"

namespace {

namespace fs = std::filesystem;

// Runs in a current directory of its own.
class FileSearch : public ConfigHomeTest {
protected:
    void SetUp() override {
        ConfigHomeTest::SetUp();
        m_previous = fs::current_path();
        fs::create_directories(Here());
        fs::current_path(Here());
    }
    // The process leaves the folder before it is removed; a process standing in a deleted
    // directory can no longer ask for its current path.
    void TearDown() override {
        fs::current_path(m_previous);
        ConfigHomeTest::TearDown();
    }
    fs::path Here() const { return Root() / "here"; }

    fs::path m_previous;
};

TEST_F(FileSearch, BareNameIsFoundInTheCurrentDirectoryFirst) {
    // The same name in both places with different text, so the bytes read show which one was
    // opened.
    WriteText(Here() / "C111", "here");
    WriteText(WindowsDirectory() / "C111", "windows");
    OFSTRUCT info;
    HFILE file = OpenFile("C111", &info, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char text[8] = {};
    EXPECT_EQ(_lread(file, text, sizeof text), 4u);
    EXPECT_STREQ(text, "here");
    EXPECT_EQ(info.nErrCode, 0);
    EXPECT_EQ(info.szPathName, (Here() / "C111").string());
    _lclose(file);
}

// A directory of the file's name is no file; the search goes on past it.
TEST_F(FileSearch, BareNameIsFoundInTheWindowsDirectoryLast) {
    fs::create_directories(Here() / "AD1");
    WriteText(WindowsDirectory() / "AD1", "windows");
    OFSTRUCT info;
    HFILE file = OpenFile("AD1", &info, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(info.szPathName, (WindowsDirectory() / "AD1").string());
    _lclose(file);
}

TEST_F(FileSearch, MissingFileFails) {
    OFSTRUCT info;
    EXPECT_EQ(OpenFile("NOWHERE", &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 2);
    EXPECT_EQ(OpenFile("", &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(OpenFile(nullptr, nullptr, OF_READ), HFILE_ERROR);
}

TEST_F(FileSearch, ReadsAndSeeks) {
    WriteText(Here() / "digits", "0123456789");
    OFSTRUCT info;
    HFILE file = OpenFile("digits", &info, OF_READ);
    char text[16] = {};
    EXPECT_EQ(_lread(file, text, 4), 4u);
    // Origin 1 is the current position, 2 the end and 0 the start. Moving by 0 from the current
    // position tells where the last read ended.
    EXPECT_EQ(_llseek(file, 0, 1), 4);
    EXPECT_EQ(_llseek(file, 0, 2), 10);
    EXPECT_EQ(_lread(file, text, 4), 0u);
    EXPECT_EQ(_llseek(file, 2, 0), 2);
    // From 2 only eight of the ten digits are left, so a read of 16 returns 8.
    EXPECT_EQ(_lread(file, text, sizeof text), 8u);
    EXPECT_EQ(std::string(text, 8), "23456789");
    EXPECT_EQ(_llseek(file, 0, 3), HFILE_ERROR);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    // _lread returns an unsigned count, so its failure value is HFILE_ERROR converted to UINT.
    EXPECT_EQ(_lread(file, text, 1), static_cast<UINT>(HFILE_ERROR));
}

}  // namespace
