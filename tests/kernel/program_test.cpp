// What the program says of itself at start-up, and what the platform then
// reads under its name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/program.h"
#include "platform/windows.h"

namespace {

using platform::kernel::ProgramSwitch;

TEST(ProgramSwitch, IsTheEnvironmentVariableNamedAfterTheProgram) {
    // The prefix is the first name given, put in capitals with its digit kept: "Viewer2" and
    // "SCREEN" make VIEWER2_SCREEN. A variable with another prefix, OTHER_COLOUR_BITS, does not
    // count, so that switch is null.
    SetProgramIdentity("Viewer2", "viewer");
    setenv("VIEWER2_SCREEN", "640x480", 1);
    setenv("OTHER_COLOUR_BITS", "8", 1);
    EXPECT_STREQ(ProgramSwitch("SCREEN"), "640x480");
    EXPECT_EQ(ProgramSwitch("COLOUR_BITS"), nullptr);
    unsetenv("VIEWER2_SCREEN");
    unsetenv("OTHER_COLOUR_BITS");
}

TEST(ProgramIdentity, ProfilesGoToTheFolderTheProgramNamed) {
    // Copied into a string, since the pointer from getenv may not outlive the setenv below.
    const std::string home = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", "/settings-home", 1);
    SetProgramIdentity("viewer", "viewer-settings");
    const std::string named = GetWindowsDirectoryPath();
    // With a null folder name, the path is the settings home itself, with nothing appended.
    SetProgramIdentity("viewer", nullptr);
    const std::string unnamed = GetWindowsDirectoryPath();
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    EXPECT_EQ(named, "/settings-home/viewer-settings");
    EXPECT_EQ(unnamed, "/settings-home");
}

}  // namespace
