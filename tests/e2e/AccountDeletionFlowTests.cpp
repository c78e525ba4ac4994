/*
 * Plays the deletion of an account through the shipped interface, once refused and once granted,
 * in English and Russian. The helpers find buttons by name and open the settings; the test taps
 * them, moves the game's time on and compares what is on screen with the flags, the settings store
 * and the calls the local auth and games clients recorded. Both attempts run in one game, so the
 * call counts add up from the first to the second. The order matters: the auth behaviour is
 * changed between the attempts, and the empty store is checked before the restart.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/menus/UISettingsScreen.h"
#include "game/online/FirebaseUserData.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/AuthBehaviour.h"
#include "platform/backend/BackendServices.h"
#include "platform/backend/LocalAuthClient.h"
#include "platform/games/LocalGamesClient.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::HudPart;
using ShippedGame::PopupObject;
using ShippedGame::PopupOpen;

// Throws instead of returning null, so a renamed or removed part ends the test with its name in
// the message and callers can use the reference directly.
engine::GameObject& SettingsPart(const std::string& name) {
    engine::GameObject* found = ScreenManager::Instance()->FindScreen("settings")->gameObject().FindDescendant(name);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name + " on the settings page");
    }
    return *found;
}

engine::GameObject& PopupPart(std::string_view popup, const std::string& name) {
    engine::GameObject* found = PopupObject(popup).FindDescendant(name);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name + " on " + std::string(popup));
    }
    return *found;
}

// Has to start from the main page, which is waited for first, so it can be called both after
// launch and again after signing in. It returns false on a timeout and leaves the assertion to the
// caller.
bool OpenSettings(GameHarness& game) {
    if (!game.WaitFor([] { return ShippedGame::PageShown("main"); }, 20.0) ||
        !game.WaitUntilTappable(HudPart("btn_settings"), 5.0)) {
        return false;
    }
    game.Tap(HudPart("btn_settings"));
    // The page being shown is not enough: the sign-in button must also accept a tap, since that is
    // what the test does next.
    return game.WaitFor([] { return ShippedGame::PageShown("settings"); }, 5.0) &&
           game.WaitUntilTappable(SettingsPart("btn_signin"), 5.0);
}

class AccountDeletionFlow : public ::testing::TestWithParam<const char*> {};

// A backend that deletes an account only after a recent login, which the game proves again with
// the games service; the first proof is refused.
GameHarness::Options RecentLoginRequired() {
    GameHarness::Options options;
    options.platform = R"({"auth": {"recentLoginRequired": true,
                                    "reauthenticate": {"outcome": "failure", "message": "the credential has expired"}}})";
    return options;
}

// Signed in from the settings, the player deletes the account: the popup wants the tick before
// confirm wakes and the overlay covers the removals. A deletion whose proof of the player is
// refused leaves the player signed in on the settings page; the next one is proved and goes
// through, and the success popup restarts the game into the splash on an empty store, which asks
// for the ad consent as on the first day.
TEST_P(AccountDeletionFlow, RefusedOnceThenDeletedAndRestartedAsAFreshInstall) {
    using AuthCall = platform::LocalAuthClient::Call::Kind;
    GameHarness game(RecentLoginRequired());
    game.UseLanguage(GetParam());
    // Consent, language and progress are put in place before StartGame so that the game finds them
    // as it starts. The twelve finished levels give the deletion something to wipe, and the last
    // line of the test expects 0 of them.
    game.GiveConsent();
    ShippedGame::StoreProgressUpTo(12);
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(OpenSettings(game));
    game.Tap(SettingsPart("btn_signin"));
    ASSERT_TRUE(game.WaitFor([] { return FirebaseUserData::isLoggedIn; }, 5.0));
    ASSERT_TRUE(OpenSettings(game));
    // Copied out now because the id is still needed after the deletion, to look for the cloud
    // record of an account that is gone.
    const std::string accountId = FirebaseUserData::userID.value_or("");
    ASSERT_FALSE(accountId.empty());

    // One pass through the popup from the settings page to a running deletion, used for both
    // attempts; the argument goes into the screenshot names. What the backend answers is left to
    // the caller.
    const auto confirm = [&game](const std::string& shot) {
        game.Tap(SettingsPart("btn_delete_account"));
        ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::deleteAccountPopup); }, 3.0));
        ASSERT_TRUE(game.WaitUntilTappable(PopupPart(PopupIDs::deleteAccountPopup, "agree_toggle"), 3.0));
        game.App().Advance(0.5);
        game.Screenshot("account_deletion_" + shot + "_1_popup_" + GetParam());
        // A false result here means the button stayed asleep for the whole half second. The tap
        // that follows is made anyway, to show that it neither closes the popup nor starts a
        // deletion.
        EXPECT_FALSE(game.WaitUntilTappable(PopupPart(PopupIDs::deleteAccountPopup, "btn_confirm"), 0.5));
        game.Tap(PopupPart(PopupIDs::deleteAccountPopup, "btn_confirm"));
        EXPECT_TRUE(PopupOpen(PopupIDs::deleteAccountPopup)) << "confirm sleeps until the box is ticked";
        EXPECT_FALSE(GameConstants::isAccountDeletionRunning);
        game.Tap(PopupPart(PopupIDs::deleteAccountPopup, "agree_toggle"));
        ASSERT_TRUE(game.WaitUntilTappable(PopupPart(PopupIDs::deleteAccountPopup, "btn_confirm"), 1.0));
        game.Screenshot("account_deletion_" + shot + "_2_ticked_" + GetParam());
        game.Tap(PopupPart(PopupIDs::deleteAccountPopup, "btn_confirm"));
        // A short step, so that the running state is seen before the answer arrives; the callers
        // wait up to 15 seconds for the result popup.
        game.App().Advance(0.2);
        EXPECT_TRUE(GameConstants::isAccountDeletionRunning);
        game.Screenshot("account_deletion_" + shot + "_3_deleting_" + GetParam());
    };

    confirm("refused");
    ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::deleteAccountFailedPopup); }, 15.0));
    ASSERT_TRUE(game.WaitUntilTappable(PopupPart(PopupIDs::deleteAccountFailedPopup, "btn_okay"), 3.0));
    game.Screenshot(std::string("account_deletion_refused_4_failed_") + GetParam());
    EXPECT_TRUE(GameConstants::IsSignedIn) << "the account stays";
    EXPECT_EQ(game.Settings().GetString(Preferences::FIREBASE_USER_ID), accountId);
    EXPECT_EQ(game.Auth().AccountId(), accountId);
    // The first DeleteUser is turned down for want of a recent login, the proof is then refused,
    // and so no second DeleteUser follows.
    EXPECT_EQ(game.Auth().Count(AuthCall::DeleteUser), 1u) << "no retry without a proof";
    EXPECT_EQ(game.Auth().Count(AuthCall::Reauthenticate), 1u);
    const platform::LocalGamesClient::Call forcedCode{platform::LocalGamesClient::Call::Kind::RequestServerSideAccess,
                                                      "forceRefresh"};
    // The whole call is compared, argument included, so a request for access made without
    // "forceRefresh" is not counted.
    EXPECT_EQ(std::ranges::count(game.Games().Calls(), forcedCode), 1) << "the proof with a fresh games-service code";
    game.Tap(PopupPart(PopupIDs::deleteAccountFailedPopup, "btn_okay"));
    ASSERT_TRUE(game.WaitFor([] { return !PopupOpen(PopupIDs::deleteAccountFailedPopup); }, 3.0));
    game.App().Advance(0.5);
    ASSERT_TRUE(ShippedGame::PageShown("settings"));

    // Replaces the refusing behaviour. A recent login is still demanded, but the refused outcome
    // is no longer set, so this time the proof goes through.
    platform::AuthBehaviour proving;
    proving.recentLoginRequired = true;
    game.Auth().SetBehaviour(proving);
    confirm("deleted");
    ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::deleteAccountSuccessPopup); }, 15.0));
    ASSERT_TRUE(game.WaitUntilTappable(PopupPart(PopupIDs::deleteAccountSuccessPopup, "btn_restart"), 3.0));
    game.Screenshot(std::string("account_deletion_deleted_4_success_") + GetParam());
    EXPECT_FALSE(GameConstants::IsSignedIn);
    EXPECT_FALSE(GameConstants::isAccountDeletionRunning);
    // Looked at while the success popup is still open, before the restarted game can write to the
    // store again.
    for (const std::string_view key : {Preferences::GAME_PROGRESS, Preferences::FIREBASE_USER_ID,
                                       Preferences::TUTORIAL_FINISHED_KEY, Preferences::AD_CONSENT}) {
        EXPECT_FALSE(game.Settings().HasKey(key)) << key;
    }
    EXPECT_FALSE(platform::BackendServices::Auth()->HasCurrentUser());
    // The counts run over both attempts: one DeleteUser from the refused attempt plus two from
    // this one makes 3, and one proof in each makes 2.
    EXPECT_EQ(game.Auth().Count(AuthCall::DeleteUser), 3u) << "refused for the old login, then retried once proved";
    EXPECT_EQ(game.Auth().Count(AuthCall::Reauthenticate), 2u);
    EXPECT_FALSE(game.CloudRecord(accountId).has_value()) << "the record went with the account";

    game.Tap(PopupPart(PopupIDs::deleteAccountSuccessPopup, "btn_restart"));
    // The long limit covers the restart, the splash and the loading of the game before the consent
    // question can appear.
    ASSERT_TRUE(game.WaitFor([] { return PopupOpen(PopupIDs::consentPopup); }, 30.0)) << "the first day's question";
    game.App().Advance(1.0);
    game.Screenshot(std::string("account_deletion_deleted_5_restarted_") + GetParam());
    EXPECT_FALSE(Preferences::IsTutorialCompleted());
    EXPECT_EQ(ShippedGame::Controller().LastCompletedLevelNumber(), 0);
}

// The name generator puts the language code in the test name, so a failure shows which run it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Languages, AccountDeletionFlow, ::testing::Values("en", "ru"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
