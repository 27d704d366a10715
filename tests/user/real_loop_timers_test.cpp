// Window timers on the real message loop, each test's loop run in a child
// process: against a wall clock that steps (NTP, `date -s`, a resume on a
// machine whose clock was wrong), which libfaketime moves while the steady
// clock runs on; and through a change of rate over each event dispatcher Qt
// may run (GLib's, or its own with QT_NO_GLIB), which Qt picks as it starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/afx/afxcore.h"
#include "platform/windows.h"
#include "support/case_names.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The numbers a child prints with each tick ("tick N NUMBER"), in order.
std::vector<long long> TickNumbers(const std::string& output) {
    std::vector<long long> numbers;
    std::istringstream lines(output);
    int tick;
    long long number;
    for (std::string line; std::getline(lines, line);)
        if (std::sscanf(line.c_str(), "tick %d %lld", &tick, &number) == 2) numbers.push_back(number);
    return numbers;
}

// Runs this program's disabled test `child` alone in a child process with
// offscreen Qt, its folders in `folder`, and `environment` besides.
std::optional<std::string> RunChild(const char* child, const fs::path& folder, std::vector<std::string> environment) {
    fs::create_directories(folder);
    environment.insert(environment.end(), {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + folder.string(),
                                           "XDG_RUNTIME_DIR=" + folder.string()});
    return testing_support::RunCapturingOutput("/proc/self/exe", environment, folder / "output",
                                               {"--gtest_also_run_disabled_tests", std::string("--gtest_filter=") + child});
}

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

TEST(WallClockStep, TimersKeepTheirPaceAndTheTimeFollowsTheStep) {
    if (!fs::exists(kFakeTime)) GTEST_SKIP() << "libfaketime is not installed (scripts/install-deps.sh --tests)";
    const fs::path folder = fs::path(testing_support::ConfigHome()) / "faketime";
    fs::create_directories(folder);
    const fs::path offset = folder / "offset";
    std::ofstream(offset) << kOffsets[0] << "\n";
    auto output = RunChild("DISABLED_WallClockStepChild.Ticks", folder,
                           {std::string("LD_PRELOAD=") + kFakeTime, "FAKETIME_TIMESTAMP_FILE=" + offset.string(),
                            "FAKETIME_NO_CACHE=1",
                            // The steady clock is what a stepped wall clock leaves alone.
                            "DONT_FAKE_MONOTONIC=1",
                            // A sanitized build: the preloaded library comes before the sanitizer's.
                            "ASAN_OPTIONS=verify_asan_link_order=0"});
    ASSERT_TRUE(output);
    const std::vector<long long> times = TickNumbers(*output);
    ASSERT_EQ(times.size(), size_t(kTicks)) << *output;
    // An hour back at the tenth tick and forward again at the twentieth:
    // the tick that steps shows it, and the ticks go on either way.
    EXPECT_NEAR(times[9] - times[8], -3600, 2);
    EXPECT_NEAR(times[19] - times[18], 3600, 2);
    EXPECT_NEAR(times[29] - times[19], 0, 2);
}

// A slow timer that turns fast after its second tick: the loop's wait must
// follow the new period, not the old one.
constexpr UINT kSlowMs = 300, kFastMs = 10;
constexpr int kSlowTicks = 2, kFastTicks = 20;

long long SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RateTick(HWND, UINT, UINT id, DWORD) {
    std::printf("tick %d %lld\n", ++g_ticks, SteadyMs());
    std::fflush(stdout);
    if (g_ticks == kSlowTicks) {
        KillTimer(nullptr, id);
        SetTimer(nullptr, 0, kFastMs, RateTick);
    }
}

TEST(DISABLED_RateChangeChild, Ticks) {
    alarm(20);
    SetTimer(nullptr, 0, kSlowMs, RateTick);
    MSG msg;
    while (g_ticks < kSlowTicks + kFastTicks && GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
}

struct Dispatcher {
    const char* name;
    std::vector<std::string> environment;
};

class RateChangeTest : public ::testing::TestWithParam<Dispatcher> {};

TEST_P(RateChangeTest, TimersFireAndFollowTheNewPeriod) {
    auto output = RunChild("DISABLED_RateChangeChild.Ticks", fs::path(testing_support::ConfigHome()) / GetParam().name,
                           GetParam().environment);
    ASSERT_TRUE(output);
    const std::vector<long long> times = TickNumbers(*output);
    ASSERT_EQ(times.size(), size_t(kSlowTicks + kFastTicks)) << *output;
    // Ten times the fast ticks' time leaves room for a loaded machine; a wait
    // still paced by the slow period would take thirty times as long.
    EXPECT_LT(times.back() - times[kSlowTicks - 1], 10 * kFastTicks * long(kFastMs)) << *output;
}

INSTANTIATE_TEST_SUITE_P(Dispatchers, RateChangeTest,
                         ::testing::Values(Dispatcher{"GLib", {}}, Dispatcher{"Qt", {"QT_NO_GLIB=1"}}),
                         testing_support::ByCaseName());

}  // namespace
