/*
 * Checks when the game page starts, hides and wakes the challenge clock. A stub records the calls
 * in order while the test starts levels, leaves the page and sends pause and focus changes. The
 * second round shows that the delayed start works again after the page has been left.
 */
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "game/core/GameConstants.h"
#include "game/gameplay/ChallengeModeDisplay.h"
#include "tests/game/gameplay/GameScreenFixture.h"

namespace PTQ {
namespace {

// The challenge clock, reduced to the calls the page makes.
struct DisplayStub : ChallengeModeDisplay {
    std::vector<std::string> calls;
    void StartChallengeMode() override { calls.push_back("start"); }
    void HideChallengeMode() override { calls.push_back("hide"); }
    void OnGameForegrounded() override { calls.push_back("foregrounded"); }
};

using GameScreenChallengeTest = GameScreenFixture;

TEST_F(GameScreenChallengeTest, TheClockStartsASecondAfterEachChallengeLevelAndHearsTheAppComeBack) {
    Build();
    DisplayStub display;
    screen->challengeHandler = &display;
    // Coming back from a pause and regaining focus are separate signals, so one run adds two
    // "foregrounded" calls while the clock is on.
    const auto comeBack = [this] {
        app.Pause(true);
        app.Pause(false);
        app.Focus(false);
        app.Focus(true);
        app.RunFrames(1);
    };
    using Calls = std::vector<std::string>;

    StartLevel();
    comeBack();
    EXPECT_EQ(display.calls, Calls{"hide"}) << "a regular level hides the clock and nothing more";

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        display.calls.clear();
        screens->Show("store");
        app.Advance(1.0);
        controller->StartChallengeLevel(false);
        // 0.9 falls short of the one-second delay; with the next 0.2 the total is 1.1 and the
        // clock has started.
        app.Advance(0.9);
        EXPECT_EQ(display.calls, Calls{"hide"});
        app.Advance(0.2);
        EXPECT_EQ(display.calls, (Calls{"hide", "start"}));
        comeBack();
        EXPECT_EQ(display.calls, (Calls{"hide", "start", "foregrounded", "foregrounded"}));

        screens->Show("store");
        app.Advance(1.0);
        comeBack();
        screens->Back();
        app.Advance(1.5);
        EXPECT_EQ(display.calls.size(), 4u) << "away from the page, and back to it without a new level";
    }
    // The stub is local and the page outlives it, so the pointer is cleared first.
    screen->challengeHandler = nullptr;
}

} // namespace
} // namespace PTQ
