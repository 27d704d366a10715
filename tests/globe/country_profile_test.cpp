// A country's profile text split between the head panel and the body.
#include "globe/country_profile.h"

#include <gtest/gtest.h>

namespace {

// Empty lines and those starting with ';' or '/' use up none of the 3, so Area, Capital and
// Currency fill the head. Kept lines end in a lone carriage return.
TEST(SplitProfile, HeadTakesTheFirstShownLinesPassingOverCommentsAndBreaks) {
    const CString text = ";320\r\n/Name\r\n\tArea\t9.4m\r\n\tCapital\tWashington\r\n"
                         "\n; between\r\n\tCurrency\tDollar\r\nPeople\r\n\tPopulation\t267m\r\n";
    CString head, body;
    SplitProfile(text, 3, head, body);
    EXPECT_STREQ(head, "\tArea\t9.4m\r\tCapital\tWashington\r\tCurrency\tDollar\r");
    EXPECT_STREQ(body, "People\r\tPopulation\t267m\r");
}

TEST(SplitProfile, ShortTextLeavesTheBodyEmpty) {
    // Old contents show that both outputs are replaced, not appended to.
    CString head = "old", body = "old";
    SplitProfile("\tArea\t1\r\n", 3, head, body);
    EXPECT_STREQ(head, "\tArea\t1\r");
    EXPECT_STREQ(body, "");
}

}  // namespace
