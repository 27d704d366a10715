// What each of the five clocks shows: a city's name, its offset from local
// time and its daylight code. Clocks 0 to 3 keep theirs in the profile under
// "clockname%d", "clockadjust%d" (minutes east of GMT) and "daylightcode%d";
// clock 4 always shows local time and has no keys.
#pragma once

#include "platform/afx/afxcore.h"
#include "time/clock_face.h"

struct ClockCity {
    CString name;
    // What the profile keeps: standard time east of GMT and the daylight
    // code. They set the clock only when the name is not a city of the table.
    int minutes = 0;
    int daylightCode = 0;
    // The city's zone in the system's tz database; empty for a name the
    // city table does not know.
    CString zone;
    bool showsLocalTime = false;
};

// A city of the picker's list (or any name), with the zone the table gives it.
ClockCity NamedCity(const CString& name, int minutes, int daylightCode);

// The clock's city as the profile has it, with the defaults of a fresh
// profile; an empty name counts as missing. The local clock reads nothing.
ClockCity ReadClockCity(int index);

// Stores a city chosen for clock `index` (0 to 3): name, minutes, daylight
// code, in that order; FALSE when one could not be written (GetLastError
// says why), the rest then left as they were.
BOOL WriteClockSettings(int index, const ClockCity& city);

// The offset from the local wall-clock time at `now` to the city's
// wall-clock time. Universal time is the system clock's, so the result holds
// whatever zone the computer is in; worked out again for every moment, it
// follows each daylight-saving change as it happens.
CTimeSpan ClockOffsetAt(const ClockCity& city, const CTime& now);

// What a clock showing `city` reads at `now`.
ClockReading ClockReadingAt(const ClockCity& city, const CTime& now);
