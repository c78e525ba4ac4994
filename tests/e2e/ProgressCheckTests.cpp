/*
 * Starts the game against simulated online services and checks where the progress check leaves the
 * player. World turns the wanted database behaviour into JSON for the harness; each row of a table
 * pairs a starting state with the expected end, and one test body plays them all. A second table
 * and two single tests sign in from the settings later in the run, and there the sign-in callback
 * starts the check. Log lines and recorded analytics show how far the game has got, next to its
 * own state.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/LogCapture.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/online/FirebaseUserData.h"
#include "game/online/RestoreProgressItem.h"
#include "game/online/UIRestoreProgressScreen.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/UIGenericPopup.h"
#include "tests/e2e/AnalyticsRecorder.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

constexpr const char* kAccount = "acct-7";
// The account's cloud record under the database's field names.
constexpr const char* kRecord = R"({"c": 555, "lc": 7, "tc": true, "ig": 40, "os": 1, "vc": 3, "ts": 1767000000000})";
// Must equal the "c" value in kRecord: the test tells from the coin balance whether the cloud's
// progress was taken over.
constexpr int kCloudCoins = 555;

// How the database answers the read of the account: with kRecord, with nothing stored, not at all,
// or with a permission error. Silence is what leads to the timeout rows.
enum class Cloud { Record, NoRecord, Silence, Error };
enum class Ends { Consent, Tutorial, Game, Restored, Choice };

// One case of the table: the fields down to achievementsPending set up the run, the rest say how
// it goes on and must end. The defaults describe an online player with consent, auto login, a
// finished tutorial, no linked account and a record in the cloud. Designated initialisers have to
// follow the order of declaration, so moving a field can break the rows.
struct Row {
    // Becomes the test's name and part of the screenshot names, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    bool consent = true;
    bool offline = false;
    // The player signed in on an earlier run, so the splash signs in again.
    bool autoLogin = true;
    bool tutorialDone = true;
    // The account this device was linked to before the run. In the rows that read a record,
    // kAccount goes straight on to the game, acct-old ends in Restored even with the tutorial
    // done, and an empty id ends in Choice or, with the tutorial ahead, in Restored.
    std::string linkedId = {};
    // For a device already linked to kAccount this decides which side wins: synced takes the
    // cloud's 555 coins, never synced keeps the device's progress and ends up synced.
    bool synced = false;
    Cloud cloud = Cloud::Record;
    // The achievements button asked for its list before the sign-in.
    bool achievementsPending = false;

    Ends ends = Ends::Game;
    // On the restore choice: this device's progress instead of the cloud's.
    bool keepLocal = false;
    std::string linkedAfter = {};
    bool syncedAfter = false;
    // False where the read times out or fails with the tutorial still ahead; with the tutorial
    // done the login survives both.
    bool loginKept = true;
    bool cloudApplied = false;
    // 0 when no check succeeded, 1 for an account without a record, 2 for one with a record. The
    // last two go with the user types new and existing in the analytics.
    int existingUser = 0;
    // The progress check's and the start's analytics, each matched as a prefix.
    std::vector<std::string> analytics = {};
    // Whether CheckUpdateFinished must be logged. It is not expected with consent missing, in the
    // tutorial, after the restored dialog or for an account without a record, even when that last
    // one goes straight to the game.
    bool updateStep = true;
};

// Builds the JSON by putting one database part into a fixed frame. For NoRecord it ends in
// "database": {"latencySeconds": 0.5, "records": {}}}; for Record the inner braces hold acct-7
// with kRecord. The player's account is there in each variant, so only the database read differs.
std::string World(Cloud cloud) {
    const std::string database = cloud == Cloud::Silence ? R"("read": "silence")"
                                 : cloud == Cloud::Error ? R"("read": "failure", "error": "permission denied")"
                                 : cloud == Cloud::Record ? std::string(R"("records": {")") + kAccount + "\": " + kRecord + "}"
                                                          : R"("records": {})";
    return std::string(R"({"games": {"latencySeconds": 0.1}, "auth": {"accounts": {"player": ")") + kAccount +
           R"("}, "latencySeconds": 0.1}, "database": {"latencySeconds": 0.5, )" + database + "}}";
}

const std::vector<std::string> kWatched{"checking_progress_started", "checking_progress_success",
                                        "checking_progress_failed", "game_start"};

std::string Started() { return "checking_progress_started{coming_from=Auto}"; }
std::string Success(const char* userType) {
    return std::string("checking_progress_success{coming_from=Auto,user_type=") + userType + "}";
}
std::string Failed(const std::string& reason, const char* userType = "fresh_install") {
    return std::string("checking_progress_failed{user_type=") + userType + ",reason=" + reason + ",coming_from=Auto}";
}
// Has no closing brace, so that as a prefix it also matches events with more parameters after
// sign_in_state.
std::string GameStart(const char* online, const char* userType, const char* signIn) {
    return std::string("game_start{internet_status=") + online + ",user_type=" + userType + ",sign_in_state=" + signIn;
}

class ProgressCheck : public ::testing::TestWithParam<Row> {};

// Plays one row: set the stored state, start, wait for the row's end, tap on from there into a
// level unless consent is missing, then check flags, preferences, coins, log and analytics. The
// final checks come after the taps, since the Choice rows start the gameplay only once the player
// has chosen.
TEST_P(ProgressCheck, SettlesWhereThePlayerStarts) {
    const Row& row = GetParam();
    GameHarness game(GameHarness::Options{row.offline ? "" : World(row.cloud), row.offline});
    if (row.consent) {
        game.GiveConsent();
    }
    Preferences::SetIsTutorialCompleted(row.tutorialDone);
    Preferences::SetHasAutoLoginEnabled(row.autoLogin);
    Preferences::SetFirebaseUserID(row.linkedId);
    Preferences::SetHasDataSynced(row.synced);
    GameConstants::isAchievementsShowPending = row.achievementsPending;
    AnalyticsRecorder analytics;
    engine::LogCapture log;
    ASSERT_TRUE(game.StartGame());

    // WaitFor calls this repeatedly, so it only reads state. Tutorial and Game also ask for the
    // home page, as the state alone does not show that the page has come up. Ends::Game breaks out
    // to the return below the switch.
    const auto ended = [&row] {
        switch (row.ends) {
            case Ends::Consent:
                return PopupManager::Instance()->IsPopupActive(PopupIDs::consentPopup);
            case Ends::Tutorial:
                return GameConstants::CurrentGameState == GameStates::Tutorial &&
                       ScreenManager::Instance()->IsScreenActive("main");
            case Ends::Restored:
                return GameConstants::isGenericPopupActive;
            case Ends::Choice:
                return ScreenManager::Instance()->IsScreenActive("restore_progress");
            case Ends::Game:
                break;
        }
        return GameConstants::CurrentGameState == GameStates::Game && ScreenManager::Instance()->IsScreenActive("main");
    };
    ASSERT_TRUE(game.WaitFor(ended, 30.0)) << row.name;
    game.Screenshot(std::string("progress_check_") + row.name);
    if (row.ends == Ends::Restored) {
        const auto* dialog = engine::GameObject::FindObjectOfType<UIGenericPopup>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(log.Contains("progress_restored"));
        ASSERT_TRUE(game.WaitUntilTappable(dialog->btnOne->gameObject(), 5.0));
        game.Tap(dialog->btnOne->gameObject());
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(game.WaitFor([] { return ScreenManager::Instance()->IsScreenActive("game"); }, 10.0));
        EXPECT_TRUE(log.Contains("StartGameplayCalled"));
        EXPECT_EQ(analytics.Count("game_start"), 1) << "the restored player's entry is reported too";
    } else if (row.ends == Ends::Choice) {
        // The cast is unchecked and holds as long as the id restore_progress belongs to this
        // screen class.
        const auto* choice =
            static_cast<const UIRestoreProgressScreen*>(ScreenManager::Instance()->FindScreen("restore_progress"));
        const RestoreProgressItem* card = row.keepLocal ? choice->localProgressItem : choice->cloudProgressItem;
        // The cards are tapped only after the entrance is over. The exact comparison with 1.0f
        // relies on the animations ending on their target value and not just near it.
        ASSERT_TRUE(game.WaitFor([choice] { return choice->localProgressItem->btnSelected->transform().LocalScale().x == 1.0f &&
                                                   choice->txtBottomCG->Alpha() == 1.0f; }, 5.0))
            << "the last of the entrance";
        game.Screenshot(std::string("progress_check_") + row.name + "_choice");
        EXPECT_FALSE(log.Contains("StartGameplayCalled")) << "the start-up waits for the choice";
        ASSERT_TRUE(game.WaitUntilTappable(card->gameObject(), 5.0));
        game.Tap(card->gameObject());
        ASSERT_TRUE(game.WaitUntilTappable(choice->btnContinue->gameObject(), 5.0));
        game.Screenshot(std::string("progress_check_") + row.name + "_picked");
        game.Tap(choice->btnContinue->gameObject());
        ASSERT_TRUE(game.WaitFor([] { return ScreenManager::Instance()->IsScreenActive("main"); }, 10.0));
        game.App().RunFrames(2);
        ASSERT_TRUE(game.TapPlay());
        const int first = ShippedGame::Controller().LastCompletedLevelNumber() + 1;
        ASSERT_TRUE(game.WaitFor([first] { return ShippedGame::LevelOnGamePage(first); }, 10.0)) << "play opens the level";
    } else if (row.ends != Ends::Consent) {
        ASSERT_TRUE(game.TapPlay());
        // The tutorial opens level 0; otherwise play opens the level after the last completed one,
        // so 4 completed leads to level 5.
        const int first = row.ends == Ends::Tutorial ? 0 : ShippedGame::Controller().LastCompletedLevelNumber() + 1;
        ASSERT_TRUE(game.WaitFor([first] { return ShippedGame::LevelOnGamePage(first); }, 10.0)) << "play opens the level";
    }

    const GameStates state = row.ends == Ends::Consent    ? GameStates::Consent
                             : row.ends == Ends::Tutorial ? GameStates::Tutorial
                                                          : GameStates::Game;
    EXPECT_EQ(GameConstants::CurrentGameState, state);
    EXPECT_EQ(GameConstants::isStartingUp, row.ends == Ends::Consent);
    EXPECT_EQ(GameConstants::shouldSave, row.ends != Ends::Consent);
    EXPECT_FALSE(GameConstants::isAchievementsShowPending);
    EXPECT_EQ(GameConstants::isExistingUser, row.existingUser);
    EXPECT_EQ(Preferences::FirebaseUserID(), row.linkedAfter);
    EXPECT_EQ(Preferences::HasDataSynced(), row.syncedAfter);
    // A login can only be kept if there was one: the SignedOut rows leave loginKept at true, but
    // autoLogin is false, so false is expected. Offline the preference survives although nobody is
    // logged in, hence the extra condition on the next check.
    EXPECT_EQ(Preferences::HasAutoLoginEnabled(), row.loginKept && row.autoLogin);
    EXPECT_EQ(FirebaseUserData::isLoggedIn, row.loginKept && row.autoLogin && !row.offline);
    // Compares two booleans, so a balance of 555 also fails a row that should have kept the
    // device's progress.
    EXPECT_EQ(ShippedGame::Controller().Coins() == kCloudCoins, row.cloudApplied);
    EXPECT_EQ(log.Contains("CheckUpdateFinished"), row.updateStep);
    EXPECT_EQ(log.Count("ShowAchivementsUI"), row.achievementsPending ? 1u : 0u);

    const std::vector<std::string> seen = analytics.Only(kWatched);
    ASSERT_EQ(seen.size(), row.analytics.size()) << ::testing::PrintToString(seen);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].starts_with(row.analytics[i])) << seen[i] << " is not " << row.analytics[i];
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ProgressCheck, ::testing::Values(
    Row{.name = "ConsentMissing", .consent = false, .ends = Ends::Consent, .loginKept = true, .analytics = {},
        .updateStep = false},
    Row{.name = "OfflineTutorialAhead", .offline = true, .tutorialDone = false, .ends = Ends::Tutorial,
        .analytics = {Failed("NotSignedIn"), GameStart("offline", "fresh_install", "GUEST")}, .updateStep = false},
    Row{.name = "OfflineTutorialDone", .offline = true,
        .analytics = {Failed("NotSignedIn"), GameStart("offline", "fresh_install", "GUEST")}},
    Row{.name = "SignedOutTutorialAhead", .autoLogin = false, .tutorialDone = false, .ends = Ends::Tutorial,
        .analytics = {Started(), Failed("NotSignedIn"), GameStart("online", "fresh_install", "GUEST")},
        .updateStep = false},
    Row{.name = "SignedOutTutorialDone", .autoLogin = false,
        .analytics = {Started(), Failed("NotSignedIn"), GameStart("online", "fresh_install", "GUEST")}},
    Row{.name = "FoundUnlinkedTutorialDone", .ends = Ends::Choice, .linkedAfter = kAccount, .syncedAfter = true,
        .cloudApplied = true, .existingUser = 2,
        .analytics = {Started(), Success("existing"), GameStart("online", "existing", "REGISTERED")}},
    Row{.name = "FoundUnlinkedTutorialDoneKeepsLocal", .ends = Ends::Choice, .keepLocal = true, .linkedAfter = kAccount,
        .syncedAfter = true, .existingUser = 2,
        .analytics = {Started(), Success("existing"), GameStart("online", "existing", "REGISTERED")}},
    Row{.name = "FoundUnlinkedTutorialAhead", .tutorialDone = false, .ends = Ends::Restored,
        .linkedAfter = kAccount, .syncedAfter = true, .cloudApplied = true, .existingUser = 2,
        .analytics = {Started(), Success("existing"), GameStart("online", "existing", "REGISTERED")},
        .updateStep = false},
    Row{.name = "LinkedSynced", .linkedId = kAccount, .synced = true, .achievementsPending = true,
        .linkedAfter = kAccount,
        .syncedAfter = true, .cloudApplied = true, .existingUser = 2,
        .analytics = {Started(), Success("existing"), GameStart("online", "existing", "REGISTERED")}},
    Row{.name = "LinkedNeverSynced", .linkedId = kAccount, .linkedAfter = kAccount, .syncedAfter = true,
        .existingUser = 2,
        .analytics = {Started(), Success("existing"), GameStart("online", "existing", "REGISTERED")}},
    Row{.name = "AnotherAccount", .linkedId = "acct-old", .synced = true, .ends = Ends::Restored,
        .linkedAfter = kAccount, .syncedAfter = true, .cloudApplied = true, .existingUser = 2,
        .analytics = {Started(), Success("existing"), GameStart("online", "existing", "REGISTERED")},
        .updateStep = false},
    Row{.name = "NoRecordTutorialAhead", .tutorialDone = false, .cloud = Cloud::NoRecord, .ends = Ends::Tutorial,
        .linkedAfter = kAccount, .existingUser = 1,
        .analytics = {Started(), Success("new"), GameStart("online", "new", "REGISTERED")}, .updateStep = false},
    // The home page's save uploads the progress into the new record.
    Row{.name = "NoRecordTutorialDone", .cloud = Cloud::NoRecord, .linkedAfter = kAccount, .syncedAfter = true,
        .existingUser = 1,
        .analytics = {Started(), Success("new"), GameStart("online", "new", "REGISTERED")}, .updateStep = false},
    Row{.name = "TimeoutTutorialAhead", .tutorialDone = false, .cloud = Cloud::Silence, .ends = Ends::Tutorial,
        .loginKept = false,
        .analytics = {Started(), Failed("timeout"), GameStart("online", "fresh_install", "GUEST")},
        .updateStep = false},
    Row{.name = "TimeoutTutorialDone", .cloud = Cloud::Silence, .achievementsPending = true,
        .analytics = {Started(), Failed("timeout"), GameStart("online", "fresh_install", "REGISTERED")}},
    Row{.name = "ErrorTutorialDone", .cloud = Cloud::Error,
        .analytics = {Started(), Failed("permission denied"), GameStart("online", "fresh_install", "REGISTERED")}},
    Row{.name = "ErrorTutorialAhead", .tutorialDone = false, .cloud = Cloud::Error, .ends = Ends::Tutorial,
        .loginKept = false,
        .analytics = {Started(), Failed("permission denied"), GameStart("online", "fresh_install", "GUEST")},
        .updateStep = false}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
// clang-format on

enum class Fails { TimeoutOnline, TimeoutOffline, Error };

// One failing fetch after a sign-in from the settings. The dialog and popup fields name the
// message expected, or are empty when that kind is not to appear; the Error row expects neither.
struct SettingsRow {
    const char* name;
    Fails fails;
    const char* dialog;
    const char* popup;
};

// A sign-in from the settings later in the run checks again, in the short form: no update or
// daily-reward step, and the home page shown again. A failed fetch clears the login.
class ProgressCheckFromSettings : public ::testing::TestWithParam<SettingsRow> {};

// The first entry is a normal one, up to the game page. Then the test signs in, lets the fetch
// fail, closes the message if one came up and waits for a second entry. Counts of 1 and 2 for
// StartGameplayCalled tell the two entries apart.
TEST_P(ProgressCheckFromSettings, ClearsTheLoginAndEntersAgainInTheShortForm) {
    const SettingsRow& row = GetParam();
    GameHarness game(GameHarness::Options{World(row.fails == Fails::Error ? Cloud::Error : Cloud::Silence), false});
    game.GiveConsent();
    Preferences::SetIsTutorialCompleted(true);
    GameConstants::IsAppsFlyerSDKInitialized = true;
    AnalyticsRecorder analytics;
    engine::LogCapture log;
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.TapPlay(20.0));
    ASSERT_TRUE(game.WaitFor([] { return ScreenManager::Instance()->IsScreenActive("game"); }, 20.0));
    ASSERT_EQ(log.Count("StartGameplayCalled"), 1u);

    // The callback stores the sign-in result and starts the check itself. The flag is captured by
    // reference, so it has to live until the callback has run.
    bool answered = false;
    GameEvents::StartSignIn(StateSignInFrom::Settings, [&answered](bool signedIn) {
        answered = signedIn;
        GameEvents::StartCheckingProgress();
    });
    // Waiting for the fetch first makes sure the sign-in went through online, and that cutting the
    // connection hits only the fetch.
    ASSERT_TRUE(game.WaitFor([&] { return log.Contains("[ProgressHandler]:FetchUserProgress:"); }, 10.0));
    EXPECT_TRUE(answered);
    if (row.fails == Fails::TimeoutOffline) {
        engine::NetworkReachability::Force(false);
    }
    ASSERT_TRUE(game.WaitFor([&] { return log.Contains("[ProgressHandler]:OnUserCheckFailed:"); }, 20.0));
    game.App().RunFrames(2);
    game.Screenshot(std::string("progress_check_settings_") + row.name);

    // With the connection still up, a timeout shows the generic popup; once it is cut, the
    // no-internet popup comes instead.
    EXPECT_EQ(GameConstants::isGenericPopupActive, std::string(row.dialog) == "weak_internet");
    EXPECT_EQ(PopupManager::Instance()->IsPopupActive(PopupIDs::noInternetPopup), std::string(row.popup) == "no_internet");
    EXPECT_TRUE(Preferences::FirebaseUserID().empty());
    EXPECT_FALSE(Preferences::HasAutoLoginEnabled());
    EXPECT_FALSE(FirebaseUserData::isLoggedIn);
    EXPECT_FALSE(GameConstants::IsSignedIn);

    PopupManager::Instance()->CloseActivePopup(true);
    // The flag decides here and not the pointer, since only the TimeoutOnline row has a dialog to
    // close. The game enters again after the message is gone.
    if (const auto* dialog = engine::GameObject::FindObjectOfType<UIGenericPopup>(); GameConstants::isGenericPopupActive) {
        ASSERT_TRUE(game.WaitUntilTappable(dialog->btnOne->gameObject(), 5.0));
        game.Tap(dialog->btnOne->gameObject());
    }
    ASSERT_TRUE(game.WaitFor([&] { return log.Count("StartGameplayCalled") == 2; }, 10.0));
    EXPECT_TRUE(log.Contains("[ProgressHandler]:StartingUp:False"));
    EXPECT_EQ(log.Count("CheckUpdateFinished"), 1u) << "the update step runs on the first entry only";
    EXPECT_EQ(analytics.Count("game_start"), 2);
    EXPECT_EQ(analytics.Count("af:game_start"), 1) << "the attribution hears of the first start only";
    // The latest failure is taken, as the check at the start may have logged one of its own. For
    // the Error row the text ends in reason=permission denied,coming_from=Settings}.
    EXPECT_EQ(analytics.Only({"checking_progress_failed"}).back(),
              std::string("checking_progress_failed{user_type=fresh_install,reason=") +
                  (row.fails == Fails::Error ? "permission denied" : "timeout") + ",coming_from=Settings}");
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgressCheckFromSettings,
                         ::testing::Values(SettingsRow{"TimeoutOnline", Fails::TimeoutOnline, "weak_internet", ""},
                                           SettingsRow{"TimeoutOffline", Fails::TimeoutOffline, "", "no_internet"},
                                           SettingsRow{"Error", Fails::Error, "", ""}),
                         [](const ::testing::TestParamInfo<SettingsRow>& info) { return std::string(info.param.name); });

// A sign-in from the settings that fails while the tutorial is still ahead changes nothing but
// lets the game save again.
TEST(ProgressCheckFromSettings, AFailureDuringTheTutorialKeepsItAndSavesAgain) {
    GameHarness game(GameHarness::Options{World(Cloud::Error), false});
    game.GiveConsent();
    engine::LogCapture log;
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.TapPlay(20.0));
    ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(0); }, 20.0));
    GameEvents::StartSignIn(StateSignInFrom::Settings, [](bool) { GameEvents::StartCheckingProgress(); });
    ASSERT_TRUE(game.WaitFor([&] { return log.Contains("[ProgressHandler]:OnUserCheckFailed:"); }, 20.0));
    game.App().RunFrames(2);
    EXPECT_EQ(GameConstants::CurrentGameState, GameStates::Tutorial);
    // Saving has to be on again after the failed check, or progress made in the rest of the
    // tutorial would not be kept.
    EXPECT_TRUE(GameConstants::shouldSave);
    EXPECT_TRUE(Preferences::HasAutoLoginEnabled()) << "nothing more: the login stays";
    // The line belongs to entering the game proper, so neither the tutorial start nor the failed
    // check may produce it.
    EXPECT_FALSE(log.Contains("StartGameplayCalled"));
    EXPECT_TRUE(ShippedGame::LevelOnGamePage(0));
}

// A run that entered the tutorial first sends no attribution "game_start", then or later.
TEST(ProgressCheckAttribution, ATutorialStartSendsNoAttributionStart) {
    GameHarness game(GameHarness::Options{World(Cloud::NoRecord), false});
    game.GiveConsent();
    GameConstants::IsAppsFlyerSDKInitialized = true;
    AnalyticsRecorder analytics;
    engine::LogCapture log;
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.TapPlay(20.0));
    ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(0); }, 20.0));
    // Marks the tutorial as done in the middle of the run, so the next check leads into the game
    // and not back to level 0.
    Preferences::SetIsTutorialCompleted(true);
    GameEvents::StartSignIn(StateSignInFrom::Settings, [](bool) { GameEvents::StartCheckingProgress(); });
    ASSERT_TRUE(game.WaitFor([&] { return log.Contains("StartGameplayCalled"); }, 20.0)) << "no record: the game at once";
    // Counted after the game has been entered, so it covers both the tutorial start and the later
    // entry.
    EXPECT_EQ(analytics.Count("af:game_start"), 0);
    EXPECT_EQ(Preferences::FirebaseUserID(), kAccount);
}

} // namespace
} // namespace PTQ
