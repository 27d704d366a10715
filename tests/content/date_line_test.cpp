// The date line the saver shows under its logo: "Monday February 1st 1999".
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/daily_events.h"
#include "support/case_names.h"

namespace {

namespace chrono = std::chrono;

// Sunday comes first because the lookup below uses `c_encoding()`, which numbers the weekdays from
// Sunday as 0 to Saturday as 6.
const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

struct OrdinalCase {
    int day;
    const char* text;
};

std::string NameOfCase(const OrdinalCase& c) { return c.text; }

class OrdinalDayTest : public ::testing::TestWithParam<OrdinalCase> {};

TEST_P(OrdinalDayTest, StandsBetweenSpacesWithItsEnglishSuffix) {
    // The spaces on both sides belong to the result, so day 1 must give " 1st " and not "1st".
    EXPECT_STREQ(OrdinalDay(GetParam().day), (std::string(" ") + GetParam().text + " ").c_str());
}

// The cases take in each suffix, the teens that break the last-digit rule, and the return to that
// rule from 21 on.
INSTANTIATE_TEST_SUITE_P(Days, OrdinalDayTest,
                         ::testing::Values(OrdinalCase{1, "1st"}, OrdinalCase{2, "2nd"}, OrdinalCase{3, "3rd"},
                                           OrdinalCase{4, "4th"}, OrdinalCase{10, "10th"}, OrdinalCase{11, "11th"},
                                           OrdinalCase{12, "12th"}, OrdinalCase{13, "13th"}, OrdinalCase{20, "20th"},
                                           OrdinalCase{21, "21st"}, OrdinalCase{22, "22nd"}, OrdinalCase{23, "23rd"},
                                           OrdinalCase{24, "24th"}, OrdinalCase{30, "30th"}, OrdinalCase{31, "31st"}),
                         testing_support::ByCaseName());

// Out of range, even the surrounding spaces are gone.
TEST(OrdinalDay, IsEmptyFromForty) {
    EXPECT_STREQ(OrdinalDay(40), "");
    EXPECT_STREQ(OrdinalDay(99), "");
}

// The suffix as English writes it: 11th to 13th against 1st, 2nd and 3rd.
std::string Suffix(unsigned day) {
    // The teens must be caught before the last digit is looked at: 12 / 10 is 1 and gives "th",
    // while 22 falls through to 22 % 10 = 2 and gives "nd".
    if (day / 10 == 1) return "th";
    switch (day % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

// Every day of a leap year, the weekday worked out by the calendar rather
// than by the clock the saver uses.
TEST(DateLine, NamesEveryDayOfALeapYear) {
    const chrono::year year{2000};
    // `sys_days` counts single days, so adding one crosses month ends and takes in February 29th;
    // the loop stops before January 1st 2001, after 366 days.
    for (chrono::sys_days day{year / chrono::January / 1}; day < chrono::sys_days{(year + chrono::years{1}) / chrono::January / 1};
         day += chrono::days{1}) {
        const chrono::year_month_day date{day};
        const unsigned dayOfMonth = static_cast<unsigned>(date.day());
        const unsigned month = static_cast<unsigned>(date.month());
        // The first pass expects "Saturday January 1st 2000": weekday 6, and month 1 at index 0.
        const std::string expected = std::string(kWeekdays[chrono::weekday{day}.c_encoding()]) + " " +
                                     kMonths[month - 1] + " " + std::to_string(dayOfMonth) + Suffix(dayOfMonth) +
                                     " 2000";
        // `CTime` takes these fields as local time; noon keeps the date clear of clock changes
        // around midnight.
        EXPECT_STREQ(BuildDateLine(CTime(2000, month, dayOfMonth, 12, 0, 0)), expected.c_str());
    }
}

}  // namespace
