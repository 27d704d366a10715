// The daylight-saving rules of the clock cities. A city's rule is named by a
// daylight code; each rule gives a window of the city's standard time, from
// 03:00:00 on its first day through 21:00:00 on its last, both included.
#pragma once

#include "platform/afx/afxcore.h"

enum DaylightCode {
    DaylightEurope = 1,            // last Sunday of March to the Saturday before October's fourth Sunday
    DaylightNorthAmerica = 2,      // first Sunday of April to the Saturday before October's last Sunday
    DaylightNone = 3,
    DaylightSouthEastAustralia = 4,  // last Sunday of October to the Saturday before March's last Sunday
    DaylightNewZealand = 5,        // first Sunday of October to the Saturday before March's third Sunday
    DaylightBrazil = 6,            // the seasons 1998/99 and 1999/2000 only
    DaylightEgypt1999 = 7,
    DaylightIsrael1999 = 8,
    DaylightIraq1999 = 9,
    DaylightIran1999 = 10,
};

// Whether the rule of `code` is in effect at `standardTime`, a city's
// standard wall-clock time. Unknown codes have no daylight saving.
bool IsDaylightSaving(int code, const CTime& standardTime);

// Adds one hour to `offset` (local wall-clock time to the city's standard
// time) when the city's rule is in effect at that time; `now` is the local
// wall-clock time.
void ApplyDaylightSavingAt(int code, CTimeSpan& offset, const CTime& now);
