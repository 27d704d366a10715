/*
 * Checks what FatalAppExit shows and the status it ends with. Each call runs in the child process
 * of a death test, so a hook set there does not reach the other tests.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/kernel/fatal.h"
#include "platform/kernel/kernel.h"

namespace {

void ShowInHook(const char* text) { std::fprintf(stderr, "hook saw: %s\n", text); }

TEST(FatalAppExitDeathTest, ShowsTheTextAndEndsWithStatusOne) {
    EXPECT_EXIT(FatalAppExit(0, "Bogus JPEG data"), testing::ExitedWithCode(1),
                "^Bogus JPEG data\n$");
}

TEST(FatalAppExitDeathTest, ShowsTheTextThroughTheHook) {
    EXPECT_EXIT(
        {
            platform::kernel::SetFatalMessageHook(ShowInHook);
            FatalAppExit(0, "Out of memory");
        },
        testing::ExitedWithCode(1), "^hook saw: Out of memory\n$");
}

// The hook prints its own words even for an empty text, so an empty standard error shows that it
// was not called.
TEST(FatalAppExitDeathTest, EmptyTextShowsNothing) {
    EXPECT_EXIT(
        {
            platform::kernel::SetFatalMessageHook(ShowInHook);
            FatalAppExit(0, "");
        },
        testing::ExitedWithCode(1), "^$");
}

}  // namespace
