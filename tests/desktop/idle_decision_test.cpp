/*
 * Plays a script of looks at a session to IdleDecision and compares the action it returns for each
 * look. One decision object lives through a whole case, so what it remembers from earlier looks is
 * tested too, while the session it is shown is made anew for each look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/idle_watcher.h"
#include "support/case_names.h"

namespace {

constexpr DWORD kWait = 5000;

// One look: what the session shows, and what the watcher must do.
struct Look {
    // A value below that of the look before stands for input in between: after a start at 6000,
    // the drop to 50 is what lets 5100 start the saver again.
    DWORD idleMs;
    bool inhibited;
    bool taken;
    bool on;
    IdleAction expected;
};

struct DecisionCase {
    std::string name;
    std::vector<Look> looks;
};

class SessionAsSeen final : public IdleSenses {
public:
    explicit SessionAsSeen(const Look& look) : m_look(look) {}
    bool StartWhenIdle() override { return m_look.on; }
    DWORD WaitMs() override { return kWait; }
    DWORD IdleMs() override { return m_look.idleMs; }
    bool Inhibited() override { return m_look.inhibited; }
    bool ScreenTaken() override { return m_look.taken; }

private:
    // A reference, not a copy: the Look must outlive this object, as the elements of the test
    // parameter do.
    const Look& m_look;
};

constexpr auto kNothing = IdleAction::Nothing;
constexpr auto kStart = IdleAction::StartSaver;
constexpr auto kEnd = IdleAction::End;

const DecisionCase kCases[] = {
    {"starts_once_the_wait_is_over",
     {{100, false, false, true, kNothing}, {4999, false, false, true, kNothing}, {5000, false, false, true, kStart}}},
    {"starts_again_only_after_input",
     {{6000, false, false, true, kStart},
      {9000, false, false, true, kNothing},
      {20000, false, false, true, kNothing},
      {50, false, false, true, kNothing},
      {5100, false, false, true, kStart}}},
    {"an_inhibition_holds_it_off_until_released",
     {{6000, true, false, true, kNothing}, {60000, true, false, true, kNothing}, {61000, false, false, true, kStart}}},
    {"never_over_a_locker_nor_after_it_without_input",
     {{6000, false, true, true, kNothing},
      {7000, false, false, true, kNothing},
      {10, false, false, true, kNothing},
      {5000, false, false, true, kStart}}},
    {"ends_when_turned_off", {{100, false, false, true, kNothing}, {100, false, false, false, kEnd}}},
};

class IdleDecisionTest : public testing::TestWithParam<DecisionCase> {};

TEST_P(IdleDecisionTest, FollowsTheSession) {
    IdleDecision decision;
    const auto& looks = GetParam().looks;
    for (size_t i = 0; i < looks.size(); ++i) {
        SessionAsSeen session(looks[i]);
        // The casts let a failure print plain numbers, and the index tells which look of the
        // script went wrong.
        EXPECT_EQ(static_cast<int>(decision.Look(session)), static_cast<int>(looks[i].expected)) << "look " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, IdleDecisionTest, testing::ValuesIn(kCases), testing_support::ByCaseName());

}  // namespace
