// ClaimInstance: one display however it is named, and a lock no other user
// can plant or hold.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/kernel/instance.h"
#include "platform/kernel/kernel.h"
#include "support/case_names.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

struct DisplayCase {
    const char* name;
    const char* display;
    const char* server;
};

class DisplayName : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayName, NamesTheServerTheXLibraryReaches) {
    EXPECT_EQ(platform::kernel::X11ServerName(GetParam().display), GetParam().server);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, DisplayName,
    testing::Values(DisplayCase{"Bare", ":0", ":0"}, DisplayCase{"WithScreen", ":0.0", ":0"},
                    DisplayCase{"Unix", "unix:0", ":0"}, DisplayCase{"UnixWithScreen", "unix:0.1", ":0"},
                    DisplayCase{"Localhost", "localhost:0", ":0"}, DisplayCase{"Loopback", "127.0.0.1:0", ":0"},
                    DisplayCase{"Transport", "unix/:12", ":12"}, DisplayCase{"TcpLocalhost", "tcp/localhost:3.0", ":3"},
                    DisplayCase{"SocketPath", "/tmp/.X11-unix/X5", ":5"},
                    DisplayCase{"Remote", "far.example:1.0", "far.example:1"},
                    DisplayCase{"NoColon", "garbage", "garbage"}),
    testing_support::ByCaseName());

constexpr uid_t kNobody = 65534;

// A claim made in a process of its own, as each saver is: the claims of a
// process last as long as it does.
bool ClaimsInChild(const std::string& display, const std::function<void()>& before = [] {}) {
    pid_t child = fork();
    if (child == 0) {
        before();
        setenv("DISPLAY", display.c_str(), 1);
        _exit(ClaimInstance("instance-test") ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Instance : public testing::Test {
protected:
    void SetUp() override {
        m_program = "instance-test-" + std::to_string(getpid());
        SetProgramIdentity(m_program.c_str(), "instance-test");
    }
    // The folder the claims fall back to, made by the program under /tmp.
    void TearDown() override { fs::remove_all("/tmp/" + m_program + "-" + std::to_string(geteuid())); }

    // Holds the lock of `display` under `folder` the way a running saver does.
    int Hold(const fs::path& folder, const std::string& display) {
        const fs::path lock = folder / ("instance-test-x11-" + display + ".lock");
        int descriptor = open(lock.c_str(), O_RDWR | O_CREAT, 0666);
        EXPECT_GE(descriptor, 0);
        fchmod(descriptor, 0666);
        EXPECT_EQ(flock(descriptor, LOCK_EX | LOCK_NB), 0);
        return descriptor;
    }

    testing_support::TemporaryFolder m_folder{"quorvane-instance"};
    const fs::path& m_root = m_folder.Path();
    std::string m_program;
};

TEST_F(Instance, EverySpellingOfOneDisplayIsOneClaim) {
    setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
    int held = Hold(m_root, ":77");
    for (const char* spelling : {":77", ":77.0", "unix:77", "localhost:77.1"})
        EXPECT_FALSE(ClaimsInChild(spelling)) << spelling;
    EXPECT_TRUE(ClaimsInChild(":78"));
    close(held);
    EXPECT_TRUE(ClaimsInChild("unix:77.0"));
}

// A shared folder given as the runtime folder: another user's lock there,
// open to all and held, must not keep the user's saver from starting; the
// claim goes to the user's own folder under /tmp instead.
TEST_F(Instance, LockPlantedInASharedFolderByAnotherUserIsPassedOver) {
    fs::permissions(m_root, fs::perms::all | fs::perms::sticky_bit);
    int planted = Hold(m_root, ":77");
    ASSERT_EQ(fchown(planted, kNobody, kNobody), 0);
    setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
    EXPECT_TRUE(ClaimsInChild(":77"));
    const fs::path own = "/tmp/" + m_program + "-" + std::to_string(geteuid());
    EXPECT_TRUE(fs::exists(own / "instance-test-x11-:77.lock"));
    // There the one-instance rule holds as before.
    int held = Hold(own, ":77");
    EXPECT_FALSE(ClaimsInChild(":77"));
    close(held);
    close(planted);
}

TEST_F(Instance, RuntimeFolderOfAnotherUserIsNotUsed) {
    ASSERT_EQ(chown(m_root.c_str(), kNobody, kNobody), 0);
    setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
    EXPECT_TRUE(ClaimsInChild(":77"));
    EXPECT_FALSE(fs::exists(m_root / "instance-test-x11-:77.lock"));
}

}  // namespace
