#include <gtest/gtest.h>

#include "platform/afx/afxcore.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/kernel.h"

namespace {

// Once virtual, the clock stays virtual for the rest of the test program;
// every test that reads it sets it first.
TEST(VirtualClock, MovesOnlyWhenTold) {
    DWORD ticksBefore = GetTickCount();
    platform::clock::UseVirtual(917'870'400'000);  // 1 February 1999 12:00 UTC
    EXPECT_TRUE(platform::clock::IsVirtual());
    EXPECT_EQ(platform::clock::NowMs(), 917'870'400'000);
    DWORD ticksAtStart = GetTickCount();
    EXPECT_GE(ticksAtStart, ticksBefore);  // the count goes on from where it stood
    platform::clock::Advance(1500);
    EXPECT_EQ(platform::clock::NowMs(), 917'870'401'500);
    EXPECT_EQ(GetTickCount() - ticksAtStart, 1500u);
    platform::clock::SetNow(917'870'460'000);
    EXPECT_EQ(GetTickCount() - ticksAtStart, 60'000u);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 917'870'460);
}

TEST(VirtualClock, CurrentTimeRoundsDownToWholeSeconds) {
    platform::clock::UseVirtual(999);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 0);
    platform::clock::SetNow(-1);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), -1);
}

}  // namespace
