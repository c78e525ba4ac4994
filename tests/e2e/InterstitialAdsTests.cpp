#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Preferences.h"
#include "platform/ads/AdPage.h"
#include "platform/ads/LocalAdClient.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using Request = platform::LocalAdClient::Request;

// The placements of the interstitials the game asked the ad service for.
std::vector<std::string> Interstitials(GameHarness& game) {
    std::vector<std::string> placements;
    for (const Request& request : game.Ads().Requests()) {
        if (request.kind == Request::Kind::ShowAd && request.format == platform::AdObject::Format::Interstitial) {
            placements.push_back(request.detail);
        }
    }
    return placements;
}

const std::string kLevelEnd = "gameplay_finished";

// Game entry and every shown ad start the interstitial cooldown; the player plays it out.
void WaitOutCooldown(GameHarness& game) {
    game.App().Advance(ShippedGame::RemoteDefault("interstitial_timer") + 1.0);
}

void ReachLevel(GameHarness& game, int number) {
    ASSERT_TRUE(ShippedGame::ReachLevelPastIntroductions(game, number)) << "level " << number;
}

// From the home page into the level.
void OpenLevel(GameHarness& game, int number) {
    ASSERT_TRUE(game.TapPlay());
    ASSERT_NO_FATAL_FAILURE(ReachLevel(game, number));
}

// Plays the level on the game page through to the start of the next one.
void PlayOn(GameHarness& game, int number) {
    SCOPED_TRACE(fmt::format("level {}", number));
    ASSERT_NO_FATAL_FAILURE(ReachLevel(game, number));
    ASSERT_TRUE(ShippedGame::SpellTheBoard(game));
    ASSERT_TRUE(game.TapContinue()) << "the level-complete page lets the player on";
    ASSERT_NO_FATAL_FAILURE(ReachLevel(game, number + 1));
}

// A player below the unlock level finishes a level without an ad; from the unlock level on,
// every finished level asks the ad service for one, which ends without holding the game up,
// and the unlock holds on the next run.
TEST(InterstitialAds, UnlockedFromTheirLevelOnAndKeptAcrossARestart) {
    auto folder = std::make_shared<GameHarness::UserFolder>();
    const int unlockLevel = ShippedGame::RemoteDefault("interstitial_unlock_level");
    ASSERT_GE(unlockLevel, 2);
    {
        GameHarness game(folder);
        game.GiveConsent();
        ShippedGame::StoreProgressUpTo(unlockLevel - 2);
        ASSERT_TRUE(game.StartGame());
        ASSERT_NO_FATAL_FAILURE(OpenLevel(game, unlockLevel - 1));
        EXPECT_FALSE(Preferences::HasInterstitialUnlocked());
        ASSERT_NO_FATAL_FAILURE(PlayOn(game, unlockLevel - 1));
        EXPECT_TRUE(Interstitials(game).empty()) << "no ad below the unlock level";

        EXPECT_TRUE(Preferences::HasInterstitialUnlocked()) << "the unlock level's start unlocks them";
        WaitOutCooldown(game);
        ASSERT_NO_FATAL_FAILURE(PlayOn(game, unlockLevel));
        EXPECT_EQ(Interstitials(game), std::vector<std::string>{kLevelEnd});
        EXPECT_FALSE(game.Ads().AdUnderway());
        EXPECT_FALSE(game.App().Paused()) << "the game came back from the ad";
        game.PauseAndResume();
        game.Kill();
    }
    GameHarness again(folder);
    again.GiveConsent();
    ASSERT_TRUE(again.StartGame());
    ASSERT_NO_FATAL_FAILURE(OpenLevel(again, unlockLevel + 1));
    WaitOutCooldown(again);
    ASSERT_NO_FATAL_FAILURE(PlayOn(again, unlockLevel + 1));
    EXPECT_EQ(Interstitials(again), std::vector<std::string>{kLevelEnd});
}

// At the window the ad covers the game until the player closes it; the game goes on beneath.
TEST(InterstitialAds, TheWindowsAdPageCoversTheGameUntilThePlayerClosesIt) {
    GameHarness::Options options;
    options.adPages = true;
    GameHarness game(options);
    game.GiveConsent();
    const int unlockLevel = ShippedGame::RemoteDefault("interstitial_unlock_level");
    ShippedGame::StoreProgressUpTo(unlockLevel - 1);
    ASSERT_TRUE(game.StartGame());
    ASSERT_NO_FATAL_FAILURE(OpenLevel(game, unlockLevel));
    WaitOutCooldown(game);
    ASSERT_TRUE(ShippedGame::SpellTheBoard(game));

    const auto page = [] { return engine::GameObject::FindObjectOfType<platform::AdPage>(); };
    ASSERT_TRUE(game.WaitFor([&] { return page() != nullptr; }, 10.0)) << "the ad page opens after the level";
    EXPECT_TRUE(game.App().Paused());
    EXPECT_EQ(page()->txtReward, nullptr);
    ASSERT_NE(GameHarness::ContinueButton(), nullptr);
    ASSERT_TRUE(game.WaitUntilTappable(*GameHarness::ContinueButton(), 20.0))
        << "the level-complete page gets ready behind the ad";
    game.App().Advance(1.0);
    game.Screenshot("ads_interstitial_page");

    const auto closeAd = [&] {
        ASSERT_TRUE(game.WaitUntilTappable(page()->btnClose->gameObject(), 3.0));
        game.Tap(page()->btnClose->gameObject());
        game.App().Advance(0.5);
        EXPECT_EQ(page(), nullptr);
        EXPECT_FALSE(game.App().Paused());
        EXPECT_FALSE(game.Ads().AdUnderway());
    };
    ASSERT_NO_FATAL_FAILURE(closeAd());
    game.Screenshot("ads_after_the_interstitial");
    ASSERT_TRUE(game.TapContinue());

    // The next level's end asks again; the player closes that ad too before going on.
    ASSERT_NO_FATAL_FAILURE(ReachLevel(game, unlockLevel + 1));
    WaitOutCooldown(game);
    ASSERT_TRUE(ShippedGame::SpellTheBoard(game));
    ASSERT_TRUE(game.WaitFor([&] { return page() != nullptr; }, 10.0));
    ASSERT_NO_FATAL_FAILURE(closeAd());
    ASSERT_TRUE(game.TapContinue());
    ASSERT_NO_FATAL_FAILURE(ReachLevel(game, unlockLevel + 2));
    EXPECT_EQ(Interstitials(game), (std::vector<std::string>{kLevelEnd, kLevelEnd}));
}

} // namespace
} // namespace PTQ
