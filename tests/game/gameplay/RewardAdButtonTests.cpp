#include "game/gameplay/RewardAdButton.h"
#include <algorithm>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CoinsData.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/RewardAdGrantedPopup.h"
#include "game/monetization/RewardAdFetchingPopup.h"
#include "game/ui/PopupIDs.h"
#include "tests/game/gameplay/GameScreenFixture.h"

namespace PTQ {
namespace {

using Rewarded = platform::AdsBehaviour::Rewarded;

// The free-coins button of the game page on a started ad service, with the wait for an ad and
// the reward popup; the challenge clock's pauses and resumes as the hub carries them.
struct FreeCoinsTest : GameScreenFixture {
    engine::Lifetime life;
    std::vector<std::string> clock;
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnClock(bool paused) { clock.push_back(paused ? "pause" : "resume"); }

    void Play(Rewarded rewarded, const nlohmann::json& remote = nlohmann::json::object()) {
        PopupManager::RegisterTemplate(std::string(PopupIDs::rewardAdFetching), RewardAdFetchingPopup::MakeTemplate());
        PopupManager::RegisterTemplate(std::string(PopupIDs::rewardedAdGranted), RewardAdGrantedPopup::MakeTemplate());
        GameConstants::IsInternetConnected = true;
        UseAds(rewarded);
        Build(remote);
        StartLevel();
        GameEvents::OnPauseChallengeTimer.Add(this, &FreeCoinsTest::OnClock);
    }
    ~FreeCoinsTest() override { GameConstants::IsInternetConnected = false; }

    RewardAdButton& Button() const { return *screen->btnRewardedAd; }
    void TapButton() {
        Button().btn->onClick.Invoke();
        app.RunFrames(1);
    }
    void InChallenge() {
        controller->StartChallengeLevel(false);
        app.Advance(1.5);
        ASSERT_TRUE(GameConstants::isChallengeModeActive);
        clock.clear();
    }
    template <typename T> T& Popup(std::string_view id) const {
        const auto& infos = popups->popupInfos;
        const auto info = std::find_if(infos.begin(), infos.end(), [id](const auto& i) { return i.popupId == id; });
        return *static_cast<T*>(info->popup);
    }
    static float Scale(const engine::GameObject* object) { return object->transform().LocalScale().x; }
    // The free side shows the coins to win and the glow; the other the cooldown's count-down.
    void ExpectFreeSide(bool free) const {
        EXPECT_EQ(Scale(Button().freePanel), free ? 1.0f : 0.0f);
        EXPECT_EQ(Scale(Button().timerPanel), free ? 0.0f : 1.0f);
        EXPECT_EQ(Button().rayObject->ActiveSelf(), free);
    }
};

TEST_F(FreeCoinsTest, TheCooldownCountsDownOnceAndGivesTheFreeSideBackWhenItEnds) {
    Play(Rewarded::Grant, {{"rewarded_timer", 30}});
    app.Advance(2.0);
    ExpectFreeSide(true);
    EXPECT_EQ(Button().txtCoin->GetText(), "25");

    // The cooldown's start reaches the button as well; the page and a later call ask again.
    GameEvents::StartRewardedTimer();
    Button().ShowTimer();
    app.Advance(0.5);
    Button().ShowTimer();
    app.Advance(2.0);
    ExpectFreeSide(false);
    const std::string shown = Button().txtTimer->GetText();
    EXPECT_EQ(shown, "00:28");
    app.Advance(1.0);
    EXPECT_EQ(Button().txtTimer->GetText(), "00:27") << "counts down";

    Button().HideTimer();
    const std::string stopped = Button().txtTimer->GetText();
    app.Advance(2.0);
    EXPECT_EQ(Button().txtTimer->GetText(), stopped) << "one count-down ran, and it is stopped";
    EXPECT_FALSE(Button().IsShowingTimer());

    Button().ShowTimer();
    app.Advance(30.0);
    EXPECT_FALSE(ads->Ads().isRewardedTimerRunning);
    ExpectFreeSide(true);
}

// During a challenge the clock is held from the tap until the reward popup closes, which it
// will not in its first half second.
TEST_F(FreeCoinsTest, APaidRewardPaysTalliesAndFliesTheRemoteCoins) {
    Play(Rewarded::Grant, {{"gameplay_rewarded_ad_coins", 40}});
    ASSERT_NO_FATAL_FAILURE(InChallenge());
    const int balance = controller->Coins();
    coins->SetCoinsText(balance);
    const int tally = Preferences::OtherCoinsData().rewardedAd;
    TapButton();
    EXPECT_EQ(clock, std::vector<std::string>{"pause"}) << "held at the tap";
    EXPECT_TRUE(GameConstants::ChallengeRewardedVideoStarted);
    ASSERT_TRUE(ads->WaitForAdEnd());
    app.RunFrames(1);

    EXPECT_EQ(controller->Coins(), balance + 40);
    EXPECT_EQ(Preferences::OtherCoinsData().rewardedAd, tally + 40);
    EXPECT_EQ(Preferences::RewardedWatchCounter(), 1) << "the button is watch-limited";
    ASSERT_TRUE(popups->IsPopupActive(PopupIDs::rewardedAdGranted));
    auto& reward = Popup<RewardAdGrantedPopup>(PopupIDs::rewardedAdGranted);
    EXPECT_EQ(reward.coinsRewardedText->GetText(), "You earned 40 coins!");

    for (const double wait : {0.0, 0.25, 0.2}) {
        app.Advance(wait);
        reward.ClosePopup();
        popups->CloseActivePopup(false);
        app.RunFrames(1);
        EXPECT_TRUE(popups->IsPopupActive(PopupIDs::rewardedAdGranted)) << "not yet";
    }
    EXPECT_EQ(clock, std::vector<std::string>{"pause"}) << "held while the reward shows";
    app.Advance(0.1);
    ASSERT_GT(coins->FlyingCoins(), 0);
    // The counter steps from the old balance to the new as the coins land.
    std::vector<int> counted;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            counted.push_back(std::stoi(coins->coinsText->GetText()));
            return coins->FlyingCoins() == 0;
        },
        5.0));
    EXPECT_EQ(counted.front(), balance);
    EXPECT_EQ(*std::min_element(counted.begin(), counted.end()), balance);
    EXPECT_EQ(coins->coinsText->GetText(), std::to_string(balance + 40));
    app.Advance(0.6);
    reward.ClosePopup();
    app.RunFrames(1);
    EXPECT_FALSE(popups->IsPopupActive(PopupIDs::rewardedAdGranted));
    EXPECT_EQ(clock, (std::vector<std::string>{"pause", "resume"}));
}

// No ad yet: the wait for one opens and holds the clock; given up, the clock runs again.
TEST_F(FreeCoinsTest, InAChallengeWithNoAdReadyTheWaitHoldsTheClockUntilItCloses) {
    Play(Rewarded::Fail);
    ASSERT_NO_FATAL_FAILURE(InChallenge());
    TapButton();
    EXPECT_EQ(clock, std::vector<std::string>{"pause"}) << "held at the tap";
    EXPECT_FALSE(GameConstants::ChallengeRewardedVideoStarted) << "no ad is under way";
    ASSERT_TRUE(popups->IsPopupActive(PopupIDs::rewardAdFetching));
    app.Advance(2.0);
    EXPECT_EQ(clock, std::vector<std::string>{"pause"}) << "held while the wait is open";

    Popup<RewardAdFetchingPopup>(PopupIDs::rewardAdFetching).btnTwo->onClick.Invoke();
    app.Advance(1.0);
    EXPECT_FALSE(popups->IsPopupActive(PopupIDs::rewardAdFetching));
    EXPECT_EQ(clock, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(controller->Coins(), 100);
}

// A skipped ad is used up; the next tap finds none ready, asks for one and lets the clock run on.
TEST_F(FreeCoinsTest, InAChallengeATapAfterASkippedAdLetsTheClockRunOn) {
    Play(Rewarded::Close);
    ASSERT_NO_FATAL_FAILURE(InChallenge());
    TapButton();
    ASSERT_TRUE(ads->WaitForAdEnd());
    app.RunFrames(1);
    EXPECT_EQ(clock, (std::vector<std::string>{"pause", "resume"})) << "the skipped ad gives the clock back";

    TapButton();
    app.Advance(2.0);
    EXPECT_FALSE(popups->IsPopupActive(PopupIDs::rewardAdFetching)) << "the load state still says loaded";
    EXPECT_FALSE(GameConstants::ChallengeRewardedVideoStarted);
    EXPECT_EQ(clock, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
    EXPECT_EQ(controller->Coins(), 100);
}

} // namespace
} // namespace PTQ
