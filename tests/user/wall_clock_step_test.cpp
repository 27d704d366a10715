// Window timers against a wall clock that steps (NTP, `date -s`, a resume
// on a machine whose clock was wrong): run in a child process whose wall
// clock libfaketime moves while its steady clock runs on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/afx/afxcore.h"
#include "platform/windows.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
constexpr UINT kPeriodMs = 40;
constexpr int kTicks = 30;
// The wall clock the child's libfaketime reads, as an offset from the real one.
constexpr const char* kOffsets[] = {"+0", "-1h", "+0"};

int g_ticks = 0;

void SetWallOffset(const char* offset) { std::ofstream(std::getenv("FAKETIME_TIMESTAMP_FILE")) << offset << "\n"; }

// Every tenth tick steps the wall clock; each tick prints the wall time
// the minute displays would show.
void Tick(HWND, UINT, UINT, DWORD) {
    if (++g_ticks % 10 == 0 && g_ticks / 10 < int(std::size(kOffsets))) SetWallOffset(kOffsets[g_ticks / 10]);
    std::printf("tick %d %lld\n", g_ticks, static_cast<long long>(CTime::GetCurrentTime().GetTime()));
    std::fflush(stdout);
}

// The child's side: timers on the real message loop, no virtual clock. A
// loop that stops ticking is ended by the alarm.
TEST(DISABLED_WallClockStepChild, Ticks) {
    alarm(20);
    SetTimer(nullptr, 0, kPeriodMs, Tick);
    MSG msg;
    while (g_ticks < kTicks && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
}

std::vector<long long> WallTimes(const std::string& output) {
    std::vector<long long> times;
    std::istringstream lines(output);
    int tick;
    long long wall;
    for (std::string line; std::getline(lines, line);)
        if (std::sscanf(line.c_str(), "tick %d %lld", &tick, &wall) == 2) times.push_back(wall);
    return times;
}

TEST(WallClockStep, TimersKeepTheirPaceAndTheTimeFollowsTheStep) {
    if (!fs::exists(kFakeTime)) GTEST_SKIP() << "libfaketime is not installed (scripts/install-deps.sh --tests)";
    const fs::path folder = fs::path(testing_support::ConfigHome()) / "faketime";
    fs::create_directories(folder);
    const fs::path offset = folder / "offset";
    std::ofstream(offset) << kOffsets[0] << "\n";
    std::vector<std::string> environment = {
        std::string("LD_PRELOAD=") + kFakeTime, "FAKETIME_TIMESTAMP_FILE=" + offset.string(), "FAKETIME_NO_CACHE=1",
        // The steady clock is what a stepped wall clock leaves alone.
        "DONT_FAKE_MONOTONIC=1", "QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + folder.string(),
        "XDG_RUNTIME_DIR=" + folder.string(),
        // A sanitized build: the preloaded library comes before the sanitizer's.
        "ASAN_OPTIONS=verify_asan_link_order=0"};
    auto output = testing_support::RunCapturingOutput(
        "/proc/self/exe", environment, folder / "output",
        {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_WallClockStepChild.Ticks"});
    ASSERT_TRUE(output);
    const std::vector<long long> times = WallTimes(*output);
    ASSERT_EQ(times.size(), size_t(kTicks)) << *output;
    // An hour back at the tenth tick and forward again at the twentieth:
    // the tick that steps shows it, and the ticks go on either way.
    EXPECT_NEAR(times[9] - times[8], -3600, 2);
    EXPECT_NEAR(times[19] - times[18], 3600, 2);
    EXPECT_NEAR(times[29] - times[19], 0, 2);
}

}  // namespace
