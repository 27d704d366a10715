// The daylight-saving rules of clocks whose city the city table does not
// know: the profile names such a city's rule by a daylight code. Each rule
// decides on the city's standard wall-clock time.
#pragma once

#include <cstdint>

enum DaylightCode {
    DaylightEurope = 1,              // last Sunday of March, 03:00, to the Saturday before October's last Sunday, 21:00
    DaylightNorthAmerica = 2,        // as New York in the year shown
    DaylightNone = 3,
    DaylightSouthEastAustralia = 4,  // as Sydney in the year shown
    DaylightNewZealand = 5,          // as Auckland in the year shown
    DaylightBrazil = 6,              // the seasons 1998/99 and 1999/2000 only
    DaylightEgypt1999 = 7,
    DaylightIsrael1999 = 8,
    DaylightIraq1999 = 9,
    DaylightIran1999 = 10,
};

// Whether the rule of `code` is in effect at a city's standard wall-clock
// time, given as the seconds since 1970 a clock in UTC would show for it:
// the rules never depend on the zone the computer is in. Unknown codes have
// no daylight saving.
bool IsDaylightSaving(int code, int64_t standardWallClock);
