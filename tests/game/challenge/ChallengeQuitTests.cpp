/*
 * Checks what the back key does during a challenge: it pauses the clock and asks whether to quit,
 * and each answer leads somewhere different. Every test starts from PressBackInChallenge, which
 * plays into the challenge, puts the low-time warning on and opens the question. The tests then
 * compare the recorded events with the global state: sound loop, sleep timeout, active screen and
 * challenge flags.
 */
#include <string>
#include <vector>
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "game/challenge/ChallengeQuitPopup.h"
#include "game/core/AppSleepHandler.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/HudKeys.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/ScreenIDs.h"
#include "tests/game/challenge/ChallengePopupsFixture.h"

namespace PTQ {
namespace {

struct QuitFixture : ChallengePopupsFixture {
    // In a challenge with the clock warning, back pressed on the game page.
    void PressBackInChallenge(const nlohmann::json& remote = {}) {
        BuildChallenge("none", true, remote);
        ReachOffer();
        PlayOffer();
        // The sleep lock and the looping sound are switched on by hand, so no test has to play
        // down to the low-time warning. Each answer is later judged by whether it keeps or ends
        // them.
        AppSleepHandler::ShouldNotSleep();
        SoundHandler::PlayLoopSound(SoundType::CHALLENGE_LOW_TIME);
        ASSERT_TRUE(SoundHandler::IsLoopSoundPlaying());
        GameEvents::DisableHudButtons({HudKeys::kBack}, true);
        Run(0.5);
        // Emptied just before the key press, so the exact counts in the tests cover only what back
        // and the answer cause. The moves recorder is not emptied and still holds the earlier
        // states.
        heard.events.clear();
        engine::Input::InjectKeyPress(engine::Key::Escape);
        ASSERT_TRUE(app.RunUntil([this] { return PopupOpen(PopupIDs::challengeQuitPopup); }, 2.0));
        Run(0.6);
    }
};

TEST_F(QuitFixture, BackPausesTheClockAndAsks) {
    PressBackInChallenge();
    EXPECT_EQ(heard.Starting("pause_timer").size(), 1u);
    EXPECT_EQ(Events("challenge_quit_shown"), std::vector<std::string>{"challenge_quit_shown challenge_id=dash_01"});
    EXPECT_TRUE(GameConstants::IsMidLevelQuit);

    // The back key does not close the question; only its buttons answer it.
    engine::Input::InjectKeyPress(engine::Key::Escape);
    // Leaves time for a close to finish, so a popup still open afterwards really ignored the key.
    Run(0.6);
    EXPECT_TRUE(PopupOpen(PopupIDs::challengeQuitPopup));
}

TEST_F(QuitFixture, NoGoesBackToTheClock) {
    PressBackInChallenge();
    TapWhenReady(Part(QuitQuestion(), "Panel/btn_no"));
    Run(0.6);
    EXPECT_FALSE(PopupOpen(PopupIDs::challengeQuitPopup));
    EXPECT_EQ(heard.Starting("resume_timer").size(), 1u);
    EXPECT_EQ(Events("challenge_quit_no_clicked"), std::vector<std::string>{"challenge_quit_no_clicked challenge_id=dash_01"});
    EXPECT_TRUE(InChallenge());
    EXPECT_TRUE(SoundHandler::IsLoopSoundPlaying()) << "the warning goes on with the clock";
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::neverSleep);
}

TEST_F(QuitFixture, YesAfterItsInterstitialLeavesForHomeSilentAndOutOfChallenge) {
    PressBackInChallenge({{"interstitial_placement_data", {{"challengeQuit", true}}}});
    // Confirms that the remote value reached the game's constants; otherwise a missing ad below
    // would be hard to explain.
    ASSERT_TRUE(GameConstants::interstitialData.challengeQuit);
    Preferences::SetHasInterstitialUnlocked(true);
    // Set by hand so that the check for false at the end proves a reset and not a flag that was
    // never raised.
    GameConstants::ChallengeRewardedVideoStarted = true;
    TapWhenReady(Part(QuitQuestion(), "Panel/btn_yes"));
    // Holds right after the tap, before the ad has run; the popup is gone only once the ad has
    // ended.
    EXPECT_EQ(heard.Starting("interstitial"), std::vector<std::string>{"interstitial challenge_gameplay_quit"});
    ASSERT_TRUE(ads->WaitForAdEnd()) << "the interstitial shows";
    ASSERT_TRUE(app.RunUntil([this] { return !PopupOpen(PopupIDs::challengeQuitPopup); }, 5.0)) << "the ad ends";
    Run(0.6);
    using Kind = platform::LocalAdClient::Request::Kind;
    EXPECT_EQ(ads->Client().Count(Kind::ShowAd, platform::AdObject::Format::Interstitial), 1u);

    EXPECT_FALSE(SoundHandler::IsLoopSoundPlaying());
    EXPECT_TRUE(screens->IsScreenActive(ScreenIDs::mainScreenID));
    EXPECT_FALSE(GameConstants::isChallengeModeActive);
    EXPECT_FALSE(GameConstants::ChallengeRewardedVideoStarted) << "leaving the challenge forgets an unpaid ad";
    // Looks at the last state only, because starting the challenge has recorded others before it.
    EXPECT_EQ(moves.states.back(), ChallengeState::Aborted);
    EXPECT_EQ(heard.Starting("challenge_coins"), std::vector<std::string>{"challenge_coins off"});
    EXPECT_EQ(Events("challenge_quit_yes_clicked"), std::vector<std::string>{"challenge_quit_yes_clicked challenge_id=dash_01"});
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::systemSleep) << "the screen may dim again";
    EXPECT_TRUE(Shown(ScreenIDs::challengeCompleteScreenID).empty()) << "quitting pays nothing";
}

} // namespace
} // namespace PTQ
