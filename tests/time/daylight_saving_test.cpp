// The daylight-saving rules at the edges of their seasons.
#include "time/daylight_saving.h"

#include "local_time_fixture.h"
#include "platform/user/simulation.h"
#include "support/case_names.h"

namespace {

struct RuleCase {
    int code;
    int year, month, day, hour, minute, second;
    bool inEffect;
};

std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
    return out << "code " << c.code << " at " << c.year << "-" << c.month << "-" << c.day << " "
               << c.hour << ":" << c.minute << ":" << c.second;
}

class DaylightRuleTest : public LocalTimeTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DaylightRuleTest, SeasonIncludesBothEnds) {
    const RuleCase& c = GetParam();
    const CTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(IsDaylightSaving(c.code, t), c.inEffect);
}

INSTANTIATE_TEST_SUITE_P(
    Europe, DaylightRuleTest,
    ::testing::Values(RuleCase{1, 1999, 3, 28, 2, 59, 59, false}, RuleCase{1, 1999, 3, 28, 3, 0, 0, true},
                      RuleCase{1, 1999, 7, 1, 14, 0, 0, true}, RuleCase{1, 1999, 10, 23, 21, 0, 0, true},
                      RuleCase{1, 1999, 10, 23, 21, 0, 1, false},
                      // The fourth Sunday of October, a week before the last one.
                      RuleCase{1, 1999, 10, 24, 12, 0, 0, false}, RuleCase{1, 1999, 12, 31, 12, 0, 0, false},
                      RuleCase{1, 2000, 3, 26, 3, 0, 0, true}, RuleCase{1, 2000, 3, 25, 12, 0, 0, false}),
    testing_support::ByCaseName());

INSTANTIATE_TEST_SUITE_P(
    NorthAmerica, DaylightRuleTest,
    ::testing::Values(RuleCase{2, 1999, 4, 4, 2, 59, 59, false}, RuleCase{2, 1999, 4, 4, 3, 0, 0, true},
                      RuleCase{2, 1999, 10, 30, 21, 0, 0, true}, RuleCase{2, 1999, 10, 30, 21, 0, 1, false},
                      // 2001 begins on a Monday: April's first Sunday is the 1st.
                      RuleCase{2, 2001, 4, 1, 3, 0, 0, true}, RuleCase{2, 2001, 3, 31, 12, 0, 0, false}),
    testing_support::ByCaseName());

INSTANTIATE_TEST_SUITE_P(
    SouthernSummers, DaylightRuleTest,
    ::testing::Values(RuleCase{4, 2000, 1, 1, 0, 0, 0, true}, RuleCase{4, 1999, 10, 31, 2, 59, 59, false},
                      RuleCase{4, 1999, 10, 31, 3, 0, 0, true}, RuleCase{4, 2000, 3, 25, 21, 0, 0, true},
                      RuleCase{4, 2000, 3, 25, 21, 0, 1, false}, RuleCase{4, 2000, 10, 29, 3, 0, 0, true},
                      RuleCase{4, 1999, 7, 1, 12, 0, 0, false}, RuleCase{5, 2000, 1, 1, 0, 0, 0, true},
                      RuleCase{5, 1999, 10, 3, 3, 0, 0, true}, RuleCase{5, 1999, 10, 2, 12, 0, 0, false},
                      RuleCase{5, 2000, 3, 18, 21, 0, 0, true}, RuleCase{5, 2000, 3, 18, 21, 0, 1, false},
                      RuleCase{5, 2000, 3, 19, 12, 0, 0, false}),
    testing_support::ByCaseName());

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

INSTANTIATE_TEST_SUITE_P(
    NoRule, DaylightRuleTest,
    ::testing::Values(RuleCase{3, 1999, 7, 1, 12, 0, 0, false}, RuleCase{0, 1999, 7, 1, 12, 0, 0, false},
                      RuleCase{11, 1999, 7, 1, 12, 0, 0, false}, RuleCase{-1, 1999, 7, 1, 12, 0, 0, false}),
    testing_support::ByCaseName());

class ApplyDaylightSavingTest : public LocalTimeTest {};

TEST_F(ApplyDaylightSavingTest, JudgesTheCitysTimeNotTheLocalTime) {
    // 02:30 here is 03:30 in a city an hour ahead: its summer has begun.
    const CTime now(1999, 3, 28, 2, 30, 0);
    CTimeSpan ahead(3600);
    ApplyDaylightSavingAt(DaylightEurope, ahead, now);
    EXPECT_EQ(ahead.GetTotalSeconds(), 7200);

    CTimeSpan here(0);
    ApplyDaylightSavingAt(DaylightEurope, here, now);
    EXPECT_EQ(here.GetTotalSeconds(), 0);
}

}  // namespace
