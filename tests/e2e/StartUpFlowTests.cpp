/*
 * Plays one new player's story over three starts of the game, once for each language: consent and
 * tutorial offline, an automatic sign-in online, then an offline start again. The starts share a
 * single user folder, so each finds what the one before it stored. Each start builds its own
 * harness in its own block and sets the language before the splash loads. The checks compare the
 * stored account id, the popups and the recorded analytics events with what that start should
 * bring.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/UILoadingScreen.h"
#include "game/menus/UISplashScreen.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

// The id that the online world's auth service gives the player; the later starts compare the
// stored user id with it.
constexpr const char* kAccount = "acct-21";
// Healthy services and an account that has no cloud record yet; the record read takes a second
// so the checking overlay can be seen.
const std::string kOnlineWorld = std::string(R"({"auth": {"accounts": {"player": ")") + kAccount +
                                 R"("}}, "database": {"latencySeconds": 1.0, "records": {}}})";

bool InGame() { return engine::SceneManager::ActiveScene().Name() == GameScenes::game; }

// Loads the splash and runs through it, with a picture of it on the way.
void PassSplash(GameHarness& game, const std::string& shot) {
    // The scene is loaded directly, then given one second of frames, so the splash must still be
    // up for the picture. The wait ends once the active scene is the game scene, within 15
    // seconds.
    engine::SceneManager::LoadScene(GameScenes::splash);
    game.App().Advance(1.0);
    EXPECT_NE(engine::GameObject::FindObjectOfType<UISplashScreen>(), nullptr) << "the splash shows first";
    game.Screenshot(shot);
    ASSERT_TRUE(game.WaitFor(InGame, 15.0));
}

class StartUpFlow : public ::testing::TestWithParam<std::string> {};

// A new player offline: splash, the consent, the tutorial. The system ends the app; back online
// the game signs in by itself, checks the account behind the overlay and links it. Offline again
// it opens straight into play.
TEST_P(StartUpFlow, ConsentThenTutorialThenSignedInThenOffline) {
    const std::string& language = GetParam();
    // Declared outside the blocks, so the folder outlives each harness and carries the stored
    // preferences to the next start.
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness game(GameHarness::Options{"", true});
        folder = game.Folder();
        game.UseLanguage(language);
        PassSplash(game, "startup_" + language + "_1_splash");
        ASSERT_TRUE(game.WaitFor([] { return PopupManager::Instance()->IsPopupActive(PopupIDs::consentPopup); }, 5.0));
        EXPECT_EQ(GameConstants::CurrentGameState, GameStates::Consent);
        // Level number 0 is the tutorial, so this checks that it waits behind the consent.
        EXPECT_FALSE(ShippedGame::LevelOnGamePage(0)) << "nothing plays before the consent";
        game.App().Advance(1.0);
        game.Screenshot("startup_" + language + "_2_consent");
        ASSERT_TRUE(game.AcceptConsent());
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(0); }, 10.0)) << "the tutorial opens";
        EXPECT_TRUE(Preferences::ShouldShowPersonalizedAd());
        game.App().Advance(2.0);
        game.Screenshot("startup_" + language + "_3_tutorial");
        game.App().Pause(true);
        game.Kill();
    }
    {
        GameHarness game(folder, GameHarness::Options{kOnlineWorld, false});
        game.UseLanguage(language);
        // The player signed in on an earlier run.
        Preferences::SetHasAutoLoginEnabled(true);
        // Made before the splash loads, so that the sign-in event is counted whenever it comes
        // during the start.
        AnalyticsRecorder analytics;
        PassSplash(game, "startup_" + language + "_4_splash_online");
        const auto* overlay = engine::GameObject::FindObjectOfType<UILoadingScreen>();
        ASSERT_NE(overlay, nullptr);
        // The slow record read holds the overlay up, and the wait for full alpha lets its fade-in
        // end before the text and the picture are checked.
        ASSERT_TRUE(game.WaitFor([&] { return overlay->cg->Alpha() >= 1.0f; }, 5.0)) << "the checking overlay shows";
        EXPECT_EQ(overlay->txtLoadingMsg->GetText(),
                  Tormelin::Localization::LocalizationHandler::GetLocalizedString("msg_checking_progress"));
        // Two empty strings would pass the comparison above, so the text must also hold something.
        EXPECT_FALSE(overlay->txtLoadingMsg->GetText().empty());
        game.Screenshot("startup_" + language + "_5_checking");
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(0); }, 10.0));
        EXPECT_EQ(Preferences::FirebaseUserID(), kAccount);
        EXPECT_TRUE(GameConstants::IsSignedIn);
        EXPECT_FALSE(PopupManager::Instance()->IsPopupActive(PopupIDs::consentPopup)) << "the consent was kept";
        EXPECT_EQ(analytics.Count("sign_in_success"), 1);
        game.App().Advance(1.0);
        EXPECT_LE(overlay->cg->Alpha(), 0.0f);
        game.App().Advance(2.0);
        game.Screenshot("startup_" + language + "_6_signed_in");
    }
    {
        GameHarness game(folder, GameHarness::Options{"", true});
        game.UseLanguage(language);
        AnalyticsRecorder analytics;
        PassSplash(game, "startup_" + language + "_7_splash_offline");
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(0); }, 10.0)) << "straight in";
        // A count of zero covers the whole start, including a popup that opened and closed before
        // this check.
        EXPECT_EQ(analytics.Count("popup_shown"), 0) << "no consent, no overlay";
        EXPECT_EQ(Preferences::FirebaseUserID(), kAccount) << "the link stays";
        game.App().Advance(3.0);
        game.Screenshot("startup_" + language + "_8_offline");
    }
}

// The parameter itself is the test name's suffix, so a failing language can be read from it, as in
// ".../ru".
INSTANTIATE_TEST_SUITE_P(Languages, StartUpFlow, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace PTQ
