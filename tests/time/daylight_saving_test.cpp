// The daylight-saving rules at the edges of their seasons.
#include "time/daylight_saving.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/case_names.h"

namespace {

// Puts single moments to IsDaylightSaving and compares the answers with a table. A row is a rule
// code, a date and time, and whether the season is on; the suites group the codes by kind of
// season. Many rows come in pairs a second apart, so that a switch moved by one second fails.
struct RuleCase {
    int code;
    int year, month, day, hour, minute, second;
    bool inEffect;
};

std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
    return out << "code " << c.code << " at " << c.year << "-" << c.month << "-" << c.day << " "
               << c.hour << ":" << c.minute << ":" << c.second;
}

class DaylightRuleTest : public ::testing::TestWithParam<RuleCase> {};

// The end is not alike for all codes. Codes 1 and 6 still count the closing second, 21:00:00, and
// are out at 21:00:01. Codes 2, 4 and 5 are out at the switch itself: code 2 is in at 00:59:59 and
// out at 01:00:00, which is 02:00 daylight time told in standard time.
TEST_P(DaylightRuleTest, SeasonIncludesBothEnds) {
    const RuleCase& c = GetParam();
    std::tm fields{};
    // tm counts years from 1900 and months from 0, so July 1999 is 99 and 6.
    fields.tm_year = c.year - 1900;
    fields.tm_mon = c.month - 1;
    fields.tm_mday = c.day;
    fields.tm_hour = c.hour;
    fields.tm_min = c.minute;
    fields.tm_sec = c.second;
    // timegm takes the fields as UTC whatever the computer's zone, so a row means the same moment
    // on any machine.
    EXPECT_EQ(IsDaylightSaving(c.code, timegm(&fields)), c.inEffect);
}

// The season opens at 03:00:00 on the last Sunday of March, the 28th in 1999 and the 26th in 2000.
// In 1999 its last second is 21:00:00 on 30 October; the 24th was the fourth of five Sundays.
INSTANTIATE_TEST_SUITE_P(
    Europe, DaylightRuleTest,
    ::testing::Values(RuleCase{1, 1999, 3, 28, 2, 59, 59, false}, RuleCase{1, 1999, 3, 28, 3, 0, 0, true},
                      RuleCase{1, 1999, 7, 1, 14, 0, 0, true},
                      // The summer lasts to the last Sunday of October, not the fourth.
                      RuleCase{1, 1999, 10, 24, 12, 0, 0, true}, RuleCase{1, 1999, 10, 30, 21, 0, 0, true},
                      RuleCase{1, 1999, 10, 30, 21, 0, 1, false}, RuleCase{1, 2027, 10, 25, 12, 0, 0, true},
                      RuleCase{1, 2027, 10, 30, 21, 0, 1, false}, RuleCase{1, 1999, 12, 31, 12, 0, 0, false},
                      RuleCase{1, 2000, 3, 26, 3, 0, 0, true}, RuleCase{1, 2000, 3, 25, 12, 0, 0, false}),
    testing_support::ByCaseName());

// Codes 2, 4 and 5 switch when New York, Sydney and Auckland do, in the
// rules of the year: the times are the region's standard time.
INSTANTIATE_TEST_SUITE_P(
    NorthAmerica, DaylightRuleTest,
    ::testing::Values(RuleCase{2, 1999, 4, 4, 1, 59, 59, false}, RuleCase{2, 1999, 4, 4, 2, 0, 0, true},
                      RuleCase{2, 1999, 10, 31, 0, 59, 59, true}, RuleCase{2, 1999, 10, 31, 1, 0, 0, false},
                      // Since 2007: the second Sunday of March to the first of November.
                      RuleCase{2, 2026, 3, 8, 1, 59, 59, false}, RuleCase{2, 2026, 3, 8, 2, 0, 0, true},
                      RuleCase{2, 2026, 11, 1, 0, 59, 59, true}, RuleCase{2, 2026, 11, 1, 1, 0, 0, false}),
    testing_support::ByCaseName());

// These summers run across New Year, so January is in and July out. In 2026 both codes end on 5
// April; code 4 starts again on 4 October, code 5 a week earlier.
INSTANTIATE_TEST_SUITE_P(
    SouthernSummers, DaylightRuleTest,
    ::testing::Values(RuleCase{4, 2000, 1, 1, 0, 0, 0, true}, RuleCase{4, 2026, 4, 5, 1, 59, 59, true},
                      RuleCase{4, 2026, 4, 5, 2, 0, 0, false}, RuleCase{4, 2026, 7, 1, 12, 0, 0, false},
                      RuleCase{4, 2026, 10, 4, 1, 59, 59, false}, RuleCase{4, 2026, 10, 4, 2, 0, 0, true},
                      RuleCase{5, 2000, 1, 1, 0, 0, 0, true}, RuleCase{5, 2026, 4, 5, 1, 59, 59, true},
                      RuleCase{5, 2026, 4, 5, 2, 0, 0, false}, RuleCase{5, 2026, 9, 27, 1, 59, 59, false},
                      RuleCase{5, 2026, 9, 27, 2, 0, 0, true}),
    testing_support::ByCaseName());

// Code 6 also crosses New Year: on from 4 October 1998 to 13 February 1999, on again in January
// 2000, off in January 2001. Codes 7 to 10 have their seasons within 1999.
INSTANTIATE_TEST_SUITE_P(
    FixedSeasons, DaylightRuleTest,
    ::testing::Values(RuleCase{6, 1998, 10, 4, 2, 59, 59, false}, RuleCase{6, 1998, 10, 4, 3, 0, 0, true},
                      RuleCase{6, 1999, 2, 13, 21, 0, 0, true}, RuleCase{6, 1999, 2, 13, 21, 0, 1, false},
                      RuleCase{6, 1999, 7, 1, 12, 0, 0, false}, RuleCase{6, 2000, 1, 1, 0, 0, 0, true},
                      RuleCase{6, 2000, 2, 13, 21, 0, 1, false}, RuleCase{6, 2001, 1, 1, 0, 0, 0, false},
                      RuleCase{7, 1999, 4, 30, 3, 0, 0, true}, RuleCase{7, 1999, 9, 30, 21, 0, 1, false},
                      RuleCase{8, 1999, 3, 19, 3, 0, 0, true}, RuleCase{8, 1999, 10, 16, 21, 0, 0, true},
                      RuleCase{9, 1999, 4, 1, 2, 59, 59, false}, RuleCase{9, 1999, 7, 1, 12, 0, 0, true},
                      RuleCase{10, 1999, 9, 21, 21, 0, 0, true}, RuleCase{10, 1999, 9, 22, 0, 0, 0, false},
                      // Announced for 1999 only.
                      RuleCase{7, 2000, 7, 1, 12, 0, 0, false}, RuleCase{8, 1998, 7, 1, 12, 0, 0, false},
                      RuleCase{9, 2000, 7, 1, 12, 0, 0, false}, RuleCase{10, 2000, 7, 1, 12, 0, 0, false}),
    testing_support::ByCaseName());

// Code 3 has no season, and codes outside 1 to 10 must answer false as well, even a negative one.
INSTANTIATE_TEST_SUITE_P(
    NoRule, DaylightRuleTest,
    ::testing::Values(RuleCase{3, 1999, 7, 1, 12, 0, 0, false}, RuleCase{0, 1999, 7, 1, 12, 0, 0, false},
                      RuleCase{11, 1999, 7, 1, 12, 0, 0, false}, RuleCase{-1, 1999, 7, 1, 12, 0, 0, false}),
    testing_support::ByCaseName());

}  // namespace
