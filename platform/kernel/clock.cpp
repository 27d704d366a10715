// The platform clock, and the tick count that runs on it.
#include "platform/kernel/clock.h"

#include <chrono>
#include <ctime>

#include "platform/kernel/kernel.h"

namespace platform::clock {
namespace {

int64_t RealNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const int64_t g_programStart = SteadyMs();

bool g_virtual = false;
int64_t g_virtualNow = 0;
// The tick count goes on from where it stood when the virtual clock began.
int64_t g_virtualStart = 0;
int64_t g_ticksAtVirtualStart = 0;

int64_t TicksMs() {
    if (g_virtual) return g_ticksAtVirtualStart + (g_virtualNow - g_virtualStart);
    return SteadyMs() - g_programStart;
}

}  // namespace

int64_t NowMs() { return g_virtual ? g_virtualNow : RealNowMs(); }

int64_t TimerMs() { return g_virtual ? g_virtualNow : SteadyMs(); }

void UseVirtual(int64_t startMs) {
    g_ticksAtVirtualStart = TicksMs();
    g_virtual = true;
    g_virtualNow = g_virtualStart = startMs;
}

bool IsVirtual() { return g_virtual; }

void SetNow(int64_t ms) { g_virtualNow = ms; }

void Advance(int64_t ms) { g_virtualNow += ms; }

int64_t LocalTimeToSeconds(int year, int month, int day, int hour, int minute, int second, int dst) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = dst;
    return static_cast<int64_t>(std::mktime(&local));
}

}  // namespace platform::clock

// Wraps after 49.7 days, as the 32-bit count does.
DWORD GetTickCount() { return static_cast<DWORD>(platform::clock::TicksMs()); }
