/*
 * Runs the challenge clock in simulated app time and checks what a player would see and hear as it
 * counts, pauses, resumes and stops. A test starts a challenge with a chosen level time, advances
 * the app, then reads the clock text, the fill, the colours, the music and the warning loop.
 * Pauses, state changes and touches go in through GameEvents, and leaving the app through its own
 * pause. The clock counts in whole seconds, so the advances mostly stop between ticks, where a
 * small timing drift can't change the digits.
 */
#include "game/challenge/ChallengeGameplayHandler.h"
#include <gtest/gtest.h>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenge/ChallengeGameplayFTUE.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/sound/SoundHandler.h"
#include "tests/game/challenge/ChallengePageFixture.h"

namespace PTQ {
namespace {

using ChallengeClockTest = ChallengePageFixture;

// Compares the channels exactly, so a colour caught partway through a blend counts as different.
bool SameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(ChallengeClockTest, CountsDownTheLevelTimeAndWarnsInTheLastTenSeconds) {
    StartChallenge({.levelTime = 90});

    EXPECT_EQ(Clock(), "01:30");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_FLOAT_EQ(handler->timerHand->transform().Rotation(), 360.0f);
    EXPECT_EQ(audio->MusicClip(), "challenge_bgm");
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::neverSleep) << "the screen stays awake";
    EXPECT_EQ(hub.CountStarting("challenge_started challenge_id=challenge_09 game_type=challenge level_num=9"), 1u);

    // 79.5 seconds hold 79 whole ticks, and 90 - 79 leaves 11, the last second before the warning.
    app.Advance(79.5);
    EXPECT_EQ(Clock(), "00:11");
    EXPECT_TRUE(SameColor(handler->timerFillerImage->GetColor(), handler->normalTimeColor));
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f);
    EXPECT_FALSE(LoopPlaying());

    // The 80th tick leaves ten, so the warning includes ten itself; the fill is 10 / 90, about
    // 0.11.
    app.Advance(1.0);
    EXPECT_EQ(Clock(), "00:10");
    EXPECT_NEAR(Fill(), 10.0f / 90.0f, 1e-5f);
    EXPECT_TRUE(SameColor(handler->timerFillerImage->GetColor(), handler->closingTimeColor));
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.8f);
    EXPECT_TRUE(LoopPlaying());
    // Half a second after the tick the glow is at its height, then fades for the next one.
    EXPECT_GT(engine::CanvasGroup::AlphaAt(*handler->timerEdges), 0.8f) << "the edges glow";
}

TEST_F(ChallengeClockTest, APauseCountsNothingAndTheSecondItCutIntoCountsOnResuming) {
    StartChallenge({.levelTime = 90});
    // Two ticks take 90 to 88, and the pause then lands halfway through the third second.
    app.Advance(2.5);
    ASSERT_EQ(Clock(), "01:28");

    GameEvents::PauseChallengeTimer(true);
    app.Advance(10.0);
    EXPECT_EQ(Clock(), "01:28");

    GameEvents::PauseChallengeTimer(false);
    // Two frames are far less than the half second still missing, so 01:27 shows that the
    // interrupted second is charged on resuming and not waited out.
    app.RunFrames(2);
    EXPECT_EQ(Clock(), "01:27");
    app.Advance(1.0);
    EXPECT_EQ(Clock(), "01:26");
}

TEST_F(ChallengeClockTest, APaidContinueShowsTheAddedTimeThenCountsItAgainstTheLevelTime) {
    StartChallenge({.levelTime = 120, .extraTime = 30});
    app.Advance(120.5);
    ASSERT_TRUE(popups->IsPopupActive("challenge_continue")) << "time up offers a continue";

    // Sent directly in place of a payment; the clock only needs the state change to add the extra
    // time.
    GameEvents::ChangeChallengeState(ChallengeState::Resumed);
    app.Advance(0.6);
    EXPECT_EQ(handler->txtAddedNewText->GetText(), "30s");
    EXPECT_GT(handler->txtAddedNewText->GetAlpha(), 0.5f);
    EXPECT_EQ(Clock(), "00:00") << "the new time starts counting after the text";

    app.Advance(1.0);
    EXPECT_EQ(Clock(), "00:30");
    // The fill is measured against the original level time: 30 / 120 = 0.25. Against the added
    // time alone it would be full.
    EXPECT_FLOAT_EQ(Fill(), 0.25f);
    EXPECT_FLOAT_EQ(handler->txtAddedNewText->GetAlpha(), 0.0f);
    app.Advance(1.0);
    EXPECT_EQ(Clock(), "00:29");
}

TEST_F(ChallengeClockTest, ComingBackToTheAppCountsThreeTwoOneUnlessFromAnAdOrToAChallengePopup) {
    StartChallenge({.levelTime = 90});
    const auto leaveAndComeBack = [this] {
        app.Pause(true);
        app.Pause(false);
        app.RunFrames(1);
    };

    // Set by hand, as no ad runs here. A single return uses the flag up; left set, it would also
    // hide the count in the last part of this test.
    GameConstants::ChallengeRewardedVideoStarted = true;
    leaveAndComeBack();
    EXPECT_FALSE(CountdownShowing()) << "back from a rewarded ad";
    EXPECT_FALSE(GameConstants::ChallengeRewardedVideoStarted) << "the flag is used up";

    popups->Show("challenge_quit_popup");
    leaveAndComeBack();
    EXPECT_FALSE(CountdownShowing()) << "back to the quit popup";
    // The popup has to be gone before the next return, or it would hold the count back again.
    popups->CloseActivePopup(true);
    app.RunFrames(1);

    leaveAndComeBack();
    ASSERT_TRUE(CountdownShowing()) << "back from elsewhere";
    EXPECT_EQ(handler->txtResumeCountdown->GetText(), "3");
    const std::string held = Clock();
    app.Advance(1.3);
    EXPECT_EQ(handler->txtResumeCountdown->GetText(), "2");
    // 1.3 + 2.3 = 3.6 seconds in, the count is still up, and at 4.2 it is gone, so it outlasts
    // three plain seconds.
    app.Advance(2.3);
    EXPECT_EQ(Clock(), held) << "the clock waits for the count";
    EXPECT_TRUE(CountdownShowing());
    app.Advance(0.6);
    EXPECT_FALSE(CountdownShowing());
    app.Advance(1.0);
    EXPECT_NE(Clock(), held) << "and runs again after it";
}

TEST_F(ChallengeClockTest, AResumeWithNineSecondsLeftRestartsTheWarningLoopAtOnceWithTenTheNextTickDoes) {
    StartChallenge({.levelTime = 90});
    // The loop is silenced between the pause and the resume, so if it plays afterwards, the resume
    // or a later tick must have started it.
    const auto pauseStopLoopAndResume = [this] {
        GameEvents::PauseChallengeTimer(true);
        // Something else silenced the loop meanwhile, as a full-screen ad does.
        SoundHandler::StopLoopSound();
        GameEvents::PauseChallengeTimer(false);
    };

    // 80 ticks leave ten. The tick warns from ten down, but a resume restarts the loop only below
    // ten, which is why the two halves of this test differ.
    app.Advance(80.2);
    ASSERT_EQ(Clock(), "00:10");
    pauseStopLoopAndResume();
    EXPECT_FALSE(LoopPlaying()) << "ten seconds left: the resume leaves the loop to the tick";
    app.Advance(1.0);
    ASSERT_EQ(Clock(), "00:09");
    EXPECT_TRUE(LoopPlaying()) << "the next tick starts it";

    pauseStopLoopAndResume();
    EXPECT_TRUE(LoopPlaying()) << "nine seconds left: the resume starts it before the next tick";
}

TEST_F(ChallengeClockTest, TheFirstChallengeWaitsUnderTheOverlayUntilTheFirstTouch) {
    StartChallenge({.levelTime = 90, .ftueShown = false});
    engine::GameObject& overlay = handler->ftueHandler->gameObject();
    EXPECT_TRUE(overlay.ActiveSelf());
    EXPECT_FALSE(CoinsPanelShown());
    EXPECT_EQ(hub.CountStarting("challenge_ftue_skip_clicked challenge_id=challenge_09 level_num=9"), 1u);

    app.Advance(5.0);
    EXPECT_EQ(Clock(), "01:30") << "paused under the overlay";

    // The first touch closes the overlay, stores that it was shown, reveals the coins panel and
    // lets the clock go.
    GameEvents::RegisterAnyInput(true);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_TRUE(Preferences::HasChallengeFTUEShown());
    EXPECT_TRUE(CoinsPanelShown());
    EXPECT_EQ(hub.CountStarting("challenge_ftue_completed challenge_id=challenge_09 level_num=9"), 1u);
    app.RunFrames(2);
    EXPECT_EQ(Clock(), "01:29") << "the second the overlay cut into counts as the clock starts";
    app.Advance(1.0);
    EXPECT_EQ(Clock(), "01:28");

    GameEvents::RegisterAnyInput(true);
    EXPECT_EQ(hub.CountStarting("challenge_ftue_completed"), 1u) << "a later touch closes nothing";
}

TEST_F(ChallengeClockTest, CompletingTheBoardStopsTheClockAndTheWarningLoop) {
    StartChallenge({.levelTime = 30});
    // 25 ticks of 30 leave five seconds, well inside the warning.
    app.Advance(25.2);
    ASSERT_TRUE(LoopPlaying());

    GameEvents::ChangeChallengeState(ChallengeState::Completed);
    EXPECT_FALSE(LoopPlaying());
    const std::string stopped = Clock();
    // Twice the five seconds left, so a clock still running would reach zero and open the continue
    // popup.
    app.Advance(10.0);
    EXPECT_EQ(Clock(), stopped);
    EXPECT_FALSE(popups->IsPopupActive("challenge_continue")) << "no time-up after a completion";
}

} // namespace
} // namespace PTQ
