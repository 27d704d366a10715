// The platform clock: real time, or a virtual clock that tests and the shot
// tool set and advance. Everything that reads the time (CTime, GetTickCount,
// window timers) reads it here, so program code is the same in both modes.
#pragma once

#include <cstdint>

namespace platform::clock {

// Milliseconds since 1970-01-01 00:00 UTC: the wall clock, which may step
// either way (NTP, the user, a resume).
int64_t NowMs();

// Milliseconds on the clock that window timers run on: it never steps, so
// setting the wall clock back neither stops nor bunches the timers. The
// virtual clock in virtual mode.
int64_t TimerMs();

// Switches to a virtual clock standing at the given time; it moves only
// through Advance/SetNow.
void UseVirtual(int64_t startMs);
bool IsVirtual();
void SetNow(int64_t ms);
void Advance(int64_t ms);

// Seconds since 1970 of a local date and time (month 1 to 12), through the C
// library's local time; dst < 0 lets the library decide whether summer time
// applies.
int64_t LocalTimeToSeconds(int year, int month, int day, int hour, int minute, int second, int dst = -1);

}  // namespace platform::clock
