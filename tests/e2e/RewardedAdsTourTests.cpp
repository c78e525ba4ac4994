/*
 * Plays the free-coins button and the ads behind it from start to finish in one test, run once per
 * language. The first game goes through the failed wait, a skipped ad and paid ads up to the watch
 * limit, and is then killed. The second game starts on the same user folder with its clock 60
 * seconds past the kill, and the time left on the button has to fit that gap. The steps build on
 * one another in order, since coins, loaded ads and the cooldown carry over from step to step.
 * Amounts and times come from the remote defaults, so the expectations follow that config.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/audio/AudioBackend.h"
#include "engine/core/CalendarClock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RewardAdButton.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/UIAdBuffer.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/monetization/RewardAdFetchingPopup.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/ads/AdPage.h"
#include "platform/ads/LocalAdClient.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using Format = platform::AdObject::Format;
using Kind = platform::LocalAdClient::Request::Kind;
using Tormelin::Localization::LocalizationHandler;

// Progress is stored up to level 7, so that tapping play opens this one.
constexpr int kLevel = 8;

// Online, the window's ad pages, and rewarded ads that take 20 s to load.
GameHarness::Options SlowAds() {
    // The slow load lets the first tap find no ad ready; a quick one would never bring up the wait
    // and its failed panel.
    GameHarness::Options options;
    options.platform = R"({"ads": {"loadSeconds": 20, "latencySeconds": 0.3}})";
    options.adPages = true;
    return options;
}

// A missing manager counts as no popup open, so this can be polled at any moment.
bool PopupOpen(std::string_view id) {
    const PopupManager* popups = PopupManager::Instance();
    return popups != nullptr && popups->IsPopupActive(id);
}

// Looked up afresh on each call, because the page comes and goes; null stands for "no ad on the
// screen" in the checks below.
platform::AdPage* Page() { return engine::GameObject::FindObjectOfType<platform::AdPage>(); }

// Throws instead of returning null, so callers can use the reference straight away. The button
// belongs to the running game, so the second game has to look it up again.
RewardAdButton& FreeCoins() {
    auto* button = engine::GameObject::FindObjectOfType<RewardAdButton>(true);
    if (button == nullptr) {
        throw std::runtime_error("no free-coins button on the game page");
    }
    return *button;
}

std::string Text(std::string_view key) { return LocalizationHandler::GetLocalizedString(key); }

// The seconds a "mm:ss" text shows.
int SecondsOf(const std::string& text) { return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2)); }

// A failed ASSERT leaves just this function, which is why the test wraps the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void ReachLevel(GameHarness& game) { ASSERT_TRUE(ShippedGame::ReachLevelPastIntroductions(game, kLevel)); }

// The player closes the ad page; the game comes back.
void CloseAd(GameHarness& game) {
    ASSERT_NE(Page(), nullptr);
    ASSERT_TRUE(game.WaitUntilTappable(Page()->btnClose->gameObject(), 3.0));
    game.Tap(Page()->btnClose->gameObject());
    game.App().Advance(0.5);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(game.App().Paused());
}

class RewardedAdsTour : public ::testing::TestWithParam<const char*> {
protected:
    void Shot(GameHarness& game, const std::string& step) {
        // The number goes up before it is used: the first two English pictures are ads_en_01_level
        // and ads_en_02_waiting. Two digits keep the files in the order of play.
        game.Screenshot(fmt::format("ads_{}_{:02}_{}", GetParam(), ++shots, step));
    }

    // Runs on across both games of the test, so that the second game's pictures do not start at 01
    // again.
    int shots = 0;
};

// A player tapping free coins before any ad has loaded waits, tries again, skips one ad and
// watches others to the cooldown, which a restart a day later keeps; after the interstitial
// cooldown the level's end shows an interstitial before its page.
TEST_P(RewardedAdsTour, FreeCoinsWaitSkipWatchToTheLimitAndTheInterstitialAfterItsCooldown) {
    const int coinsPerAd = ShippedGame::RemoteDefault("gameplay_rewarded_ad_coins");
    const int watchLimit = ShippedGame::RemoteDefault("rewarded_watch_limit");
    const int cooldown = ShippedGame::RemoteDefault("rewarded_timer");
    const int wait = ShippedGame::RemoteDefault("rewarded_not_loaded_waitTime");
    const int interstitialCooldown = ShippedGame::RemoteDefault("interstitial_timer");
    // With a limit of two or more the loop below repeats, and the button is seen to work again
    // after a paid ad.
    ASSERT_GE(watchLimit, 2);
    auto folder = std::make_shared<GameHarness::UserFolder>();
    // These two outlive the first game's block, because the second game is measured against them.
    engine::CalendarClock::TimePoint killedAt;
    int leftAtKill = 0;
    {
        GameHarness game(folder, SlowAds());
        game.UseLanguage(GetParam());
        game.GiveConsent();
        // The saved state is written before the start, so the game comes up as that of a player
        // who has finished seven levels.
        ShippedGame::StoreProgressUpTo(kLevel - 1);
        ShippedGame::PowerupsAlreadyIntroduced();
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.TapPlay());
        ASSERT_NO_FATAL_FAILURE(ReachLevel(game));
        Shot(game, "level");

        // Nothing has loaded yet: the wait counts down to its failed panel.
        RewardAdButton& button = FreeCoins();
        const int before = Controller().Coins();
        ASSERT_TRUE(game.WaitUntilTappable(button.gameObject(), 5.0));
        game.Tap(button.gameObject());
        ASSERT_TRUE(game.WaitFor([] { return GameHarness::RewardedWait() != nullptr; }, 2.0));
        // One popup serves both the wait and its failed panel and swaps its texts in place. It is
        // gone once the ad shows, so the reference must not be used after that.
        RewardAdFetchingPopup& popup = *GameHarness::RewardedWait();
        EXPECT_EQ(popup.txtTitle->GetText(), Text("txt_rewardfetching_title"));
        EXPECT_EQ(popup.txtBtnTwo->GetText(), Text("btn_later"));
        // Read as soon as the popup appears, while the full wait is still showing.
        EXPECT_EQ(SecondsOf(popup.txtTimer->GetText()), wait);
        game.App().Advance(3.0);
        EXPECT_EQ(SecondsOf(popup.txtTimer->GetText()), wait - 3) << "it counts down";
        Shot(game, "waiting");
        ASSERT_TRUE(game.WaitFor([&] { return popup.btnOne->gameObject().ActiveInHierarchy(); }, wait));
        EXPECT_EQ(popup.txtTitle->GetText(), Text("txt_rewardfetchingfailed_title"));
        EXPECT_EQ(popup.txtTimer->GetText(), Text("txt_rewardfetchingfailed_msg2"));
        EXPECT_EQ(popup.txtBtnTwo->GetText(), Text("btn_yes"));
        game.App().Advance(1.0);
        Shot(game, "wait_failed");

        // Yes waits again; the ad shows once it has loaded, and the player closes it early.
        ASSERT_TRUE(game.SitThroughRewardedAd([] { return Page() != nullptr; }, 60.0));
        EXPECT_EQ(GameHarness::RewardedWait(), nullptr);
        EXPECT_TRUE(game.App().Paused());
        EXPECT_FALSE(game.Audio().IsMusicPlaying()) << "the music waits behind the ad";
        game.App().Advance(1.0);
        Shot(game, "ad_page");
        CloseAd(game);
        EXPECT_TRUE(game.Audio().IsMusicPlaying());
        EXPECT_EQ(Controller().Coins(), before) << "a skipped ad pays nothing";
        EXPECT_FALSE(PopupOpen(PopupIDs::rewardedAdGranted));

        // At once again: the skipped ad was used up, so this tap only asks for a new one.
        const std::size_t loads = game.Ads().Count(Kind::LoadAd, Format::Rewarded);
        game.Tap(button.gameObject());
        // Two seconds are far less than the 20 second load, so neither an ad nor the wait popup
        // may show yet.
        game.App().Advance(2.0);
        EXPECT_EQ(Page(), nullptr);
        EXPECT_EQ(GameHarness::RewardedWait(), nullptr);
        EXPECT_EQ(game.Ads().Count(Kind::LoadAd, Format::Rewarded), loads + 1);

        // Loaded: the wait text, then the ad, watched through; its coins fly in.
        game.App().Advance(20.0);
        // The expected balance is kept apart from the game's own and grows by coinsPerAd a round.
        int balance = before;
        for (int watched = 1; watched <= watchLimit; ++watched) {
            SCOPED_TRACE(fmt::format("paid ad {}", watched));
            // The bound of 25 seconds leaves room for another 20 second load between two ads.
            ASSERT_TRUE(game.WaitFor([] { return AdMediationHandler::Instance()->IsRewardedAdReady(); }, 25.0));
            ASSERT_TRUE(game.WaitUntilTappable(button.gameObject(), 5.0));
            game.Tap(button.gameObject());
            // Checked right after the tap with no time passed, so the text has to be up at once.
            const UIAdBuffer& buffer = *engine::GameObject::FindObjectOfType<UIAdBuffer>();
            EXPECT_TRUE(buffer.IsShown());
            EXPECT_EQ(buffer.txtLoadingMsg->GetText(), Text("msg_ad_buffer"));
            if (watched == 1) {
                game.App().Advance(0.5);
                Shot(game, "ad_wait_text");
            }
            ASSERT_TRUE(game.WaitFor([] { return Page() != nullptr; }, 3.0));
            // Closing before kRewardSeconds is the skipped case from above; half a second more
            // makes sure that the reward has been earned.
            game.App().Advance(platform::AdPage::kRewardSeconds + 0.5);
            if (watched == 1) {
                Shot(game, "ad_reward_earned");
            }
            CloseAd(game);
            ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::rewardedAdGranted); }, 2.0));
            balance += coinsPerAd;
            // The coins are already in the balance while the popup is open, before okay is tapped.
            EXPECT_EQ(Controller().Coins(), balance);
            game.App().Advance(1.5);
            if (watched == 1) {
                Shot(game, "ad_coins");
            }
            engine::GameObject& okay = *ShippedGame::PopupObject(PopupIDs::rewardedAdGranted).FindDescendant("btn_okay");
            ASSERT_TRUE(game.WaitUntilTappable(okay, 3.0));
            game.Tap(okay);
            // The popup has to be gone before the next round taps the button on the page beneath.
            ASSERT_TRUE(game.WaitFor([] { return !PopupOpen(PopupIDs::rewardedAdGranted); }, 2.0));
        }

        // The limit reached: the button counts the cooldown down instead of offering coins.
        ASSERT_TRUE(game.WaitFor([&] { return button.IsShowingTimer(); }, 3.0));
        game.App().Advance(2.0);
        leftAtKill = SecondsOf(button.txtTimer->GetText());
        EXPECT_LE(leftAtKill, cooldown);
        // The 30 seconds of slack cover the steps since the cooldown began. A cooldown of 600, for
        // example, would pass with 571 to 600 left.
        EXPECT_GT(leftAtKill, cooldown - 30);
        // Starting the cooldown has already set the count back to zero.
        EXPECT_EQ(Preferences::RewardedWatchCounter(), 0);
        Shot(game, "cooldown");
        game.Tap(button.gameObject());
        game.App().Advance(1.0);
        EXPECT_EQ(Page(), nullptr) << "no ad during the cooldown";
        EXPECT_EQ(GameHarness::RewardedWait(), nullptr);
        // Sent to the background, then ended there by the system.
        game.PauseAndResume();
        killedAt = engine::CalendarClock::Now();
        game.Kill();
    }

    GameHarness again(folder, SlowAds());
    again.UseLanguage(GetParam());
    // Set before the start, so that the new game sees the minute that passed while it was closed.
    again.SetLocalTime(engine::CalendarClock::ToLocal(killedAt + std::chrono::seconds(60)));
    ASSERT_TRUE(again.StartGame());
    ASSERT_TRUE(again.TapPlay());
    ASSERT_NO_FATAL_FAILURE(ReachLevel(again));
    RewardAdButton& button = FreeCoins();
    ASSERT_TRUE(again.WaitFor([&] { return button.IsShowingTimer(); }, 3.0)) << "still cooling down";
    const int left = SecondsOf(button.txtTimer->GetText());
    // At least the 60 seconds away must be gone, and start-up and play may take up to 30 more.
    // With 580 left at the kill, 491 to 520 would pass.
    EXPECT_LE(left, leftAtKill - 60);
    EXPECT_GT(left, leftAtKill - 90);
    Shot(again, "cooldown_after_restart");

    // Past the interstitial cooldown, the level's end shows an interstitial, then its page.
    again.App().Advance(interstitialCooldown + 1.0);
    Shot(again, "cooldowns_over");
    ASSERT_TRUE(ShippedGame::SpellTheBoard(again));
    ASSERT_TRUE(again.WaitFor([] { return Page() != nullptr; }, 10.0)) << "an interstitial";
    // A rewarded page has a reward text; its absence tells that this ad is an interstitial.
    EXPECT_EQ(Page()->txtReward, nullptr);
    EXPECT_FALSE(again.Audio().IsMusicPlaying());
    again.App().Advance(1.0);
    Shot(again, "interstitial");
    CloseAd(again);
    EXPECT_TRUE(again.Audio().IsMusicPlaying());
    ASSERT_TRUE(again.WaitFor([] { return ScreenManager::Instance()->IsScreenActive(ScreenIDs::levelCompletedScreenID); }, 10.0));
    ASSERT_TRUE(again.WaitUntilTappable(*GameHarness::ContinueButton(), 20.0));
    Shot(again, "level_end");
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardedAdsTour, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
