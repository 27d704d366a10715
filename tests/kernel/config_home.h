// A fixture giving each test a fresh XDG_CONFIG_HOME, and so a Windows
// directory of its own, removed afterwards: the folder the program named at
// start-up, under that configuration home.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/windows.h"
#include "support/temporary_folder.h"

class ConfigHomeTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", Root().c_str(), 1);
        SetProgramIdentity("kernel-test", kProfileFolder);
    }

    std::filesystem::path Root() const { return m_root.Path(); }
    static constexpr const char* kProfileFolder = "kernel-test-settings";
    std::filesystem::path WindowsDirectory() const { return Root() / kProfileFolder; }

    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    testing_support::TemporaryFolder m_root;
};
