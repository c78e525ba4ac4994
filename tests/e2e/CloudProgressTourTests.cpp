/*
 * Plays one story across two device folders that share a cloud, once in each language of the
 * suite. Every run starts a GameHarness on a device's folder, acts by taps, then compares pages,
 * preferences and the cloud record. A run that leaves ends with a kill, so the next one on that
 * device has only what the folder and the cloud kept. The id and coins taken in the first run are
 * what later runs are measured against, so the order of the blocks matters. Expected wording is
 * read from the shipped tables, which keeps it independent of the game's own lookup.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/menus/UILoadingScreen.h"
#include "game/menus/UIMainScreen.h"
#include "game/online/FirebaseUserData.h"
#include "game/online/RestoreProgressItem.h"
#include "game/online/UIRestoreProgressScreen.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"
#include "platform/backend/LocalDatabaseClient.h"
#include "tests/TestDataDir.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::Controller;
using ShippedGame::HudPart;
using ShippedGame::PageShown;
using ShippedGame::PopupObject;
using ShippedGame::PopupOpen;

// Device A comes in past these levels and plays the next two; device B stays further back.
constexpr int kStoredOnA = 4;
// Comes to 6, so home must then offer level 7.
constexpr int kPlayedOnA = kStoredOnA + 2;
// Differs from A's 6, so the two cards of the restore choice cannot be mixed up unnoticed.
constexpr int kStoredOnB = 2;
// What ShippedGame::StoreProgressUpTo gives.
constexpr int kStoredCoins = 200;

// Any code other than "ru" gets the English table, so a further language in the suite needs its
// own case here.
std::string TableName(const std::string& language) { return language == "ru" ? "Russian" : "English"; }

// The table's own text for the key, read from the shipped file rather than through the game.
std::string Translated(const std::string& language, const std::string& key) {
    // The file is parsed anew on each call. The first entry with the key wins, and a table without
    // "words" or an entry without "id" throws.
    const nlohmann::json table = ShippedGame::ReadJson(DataDir() / "localization" / (TableName(language) + ".json"));
    for (const nlohmann::json& entry : table.at("words")) {
        if (entry.at("id") == key) {
            return entry.at("translatedWord").get<std::string>();
        }
    }
    throw std::runtime_error("no " + key + " in " + TableName(language));
}

// The text with its "{0}" filled, as the game fills its templates.
std::string Filled(const std::string& language, const std::string& key, int value) {
    std::string text = Translated(language, key);
    const std::size_t at = text.find("{0}");
    if (at == std::string::npos) {
        throw std::runtime_error(key + " has no {0}");
    }
    // Replaces the three characters of "{0}", and only at its first place: "a {0} b" with 7
    // becomes "a 7 b".
    return text.replace(at, 3, std::to_string(value));
}

// Texts that are inactive, or sit under an inactive parent, are left out, so wording the player
// can't see doesn't satisfy a check.
std::vector<std::string> TextsUnder(const engine::GameObject& root) {
    std::vector<std::string> texts;
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        if (text->gameObject().ActiveInHierarchy()) {
            texts.push_back(text->GetText());
        }
    }
    return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    // Compares whole strings: a label that merely contains the text does not count.
    return std::ranges::find(texts, text) != texts.end();
}

engine::GameObject& PageObject(std::string_view page) {
    Screen* screen = ScreenManager::Instance()->FindScreen(page);
    // Throws because gtest's ASSERT macros return without a value and so can't be used in a
    // function that returns one. The exception fails the test and spares callers a null check.
    if (screen == nullptr) {
        throw std::runtime_error("no page " + std::string(page));
    }
    return screen->gameObject();
}

engine::GameObject& Part(engine::GameObject& root, const std::string& name) {
    engine::GameObject* found = root.FindDescendant(name);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name + " under " + root.Name());
    }
    return *found;
}

// Relies on the HUD writing plain digits: stoi stops at the first other character, so "1 200"
// would read as 1, and text with no leading number throws.
int HudCoins() { return std::stoi(CoinController::Instance()->coinsText->GetText()); }

std::string PlayButtonText() {
    // Call it once home is up, since the lookup and the cast are taken as given.
    return static_cast<UIMainScreen&>(*ScreenManager::Instance()->FindScreen(ScreenIDs::mainScreenID)).txtBtnPlay->GetText();
}

// A record's field as a number, or none when the record or the field is missing.
std::optional<int> Field(const std::optional<nlohmann::ordered_json>& record, const char* field) {
    // An empty result equals no number, so a WaitFor comparing it with a level goes on polling
    // until the record exists. It also differs from every number, so an EXPECT_NE passes when the
    // field is absent.
    if (!record || !record->contains(field) || !record->at(field).is_number()) {
        return std::nullopt;
    }
    return record->at(field).get<int>();
}

// One cloud, two devices: each run names the games account on its device.
GameHarness::Options Device(const std::string& account) {
    GameHarness::Options options;
    // The overlay checks come 0.3 seconds after the sign-in tap and 0.2 seconds after the deletion
    // tap. They need the requests still under way, so shorter delays here could make them miss it.
    options.platform = R"({"games": {"latencySeconds": 0.2}, "auth": {"latencySeconds": 0.2},
                           "database": {"latencySeconds": 0.3}})";
    options.gamesAccount = account;
    return options;
}

// The test framework builds a new fixture for each language, so both folders and the shot counter
// start afresh. The folders are held here because they must outlive the separate games that run on
// them.
class CloudProgressTour : public ::testing::TestWithParam<const char*> {
protected:
    // B is built from A's folder. Members are initialised in the order of their declaration, so
    // deviceA has to stay declared above deviceB.
    CloudProgressTour()
        : deviceA(std::make_shared<GameHarness::UserFolder>()),
          deviceB(std::make_shared<GameHarness::UserFolder>(deviceA)) {}

    // Runs a frame first so the picture shows the latest change. The counter rises before it is
    // used and is padded to two digits, which keeps files in story order: the first is
    // cloud_en_01_a_settings_signed_out.
    void Shot(GameHarness& game, const std::string& step) {
        game.App().RunFrames(1);
        game.Screenshot(fmt::format("cloud_{}_{:02}_{}", GetParam(), ++shots, step));
    }

    // Only prepares the harness and its language. The caller still calls StartGame, after any
    // consent or stored progress the run should begin with.
    std::unique_ptr<GameHarness> Start(const std::shared_ptr<GameHarness::UserFolder>& device,
                                       const std::string& account) {
        auto game = std::make_unique<GameHarness>(device, Device(account));
        game->UseLanguage(GetParam());
        return game;
    }

    // The system ends the backgrounded game.
    static void Leave(GameHarness& game) {
        // The game gets its pause handling before it ends. With the kill alone, anything it writes
        // only on a pause would be missing from the next run.
        game.PauseAndResume();
        game.Kill();
    }

    // A page can be shown before its buttons take taps, so the settings button is awaited
    // separately, and a further second lets the page settle. A failed ASSERT leaves only this
    // function, which is why callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    static void WaitForHome(GameHarness& game) {
        ASSERT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::mainScreenID); }, 20.0)) << "home";
        ASSERT_TRUE(game.WaitUntilTappable(HudPart("btn_settings"), 5.0));
        game.App().Advance(1.0);
    }

    // Starts from home and waits for it, so it can directly follow StartGame. It is used signed
    // out and signed in alike, so btn_signin has to be tappable in both states.
    void OpenSettings(GameHarness& game) {
        ASSERT_NO_FATAL_FAILURE(WaitForHome(game));
        game.Tap(HudPart("btn_settings"));
        ASSERT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::settingsScreenID); }, 5.0)) << "the settings";
        ASSERT_TRUE(game.WaitUntilTappable(Part(PageObject(ScreenIDs::settingsScreenID), "btn_signin"), 5.0));
        game.App().Advance(0.5);
    }

    // From the settings, with the games account the run names; the loading overlay covers it.
    void SignInFromSettings(GameHarness& game, const std::string& step) {
        ASSERT_NO_FATAL_FAILURE(OpenSettings(game));
        EXPECT_TRUE(Shows(TextsUnder(PageObject(ScreenIDs::settingsScreenID)),
                          Translated(GetParam(), "btn_settings_signin")));
        Shot(game, step + "_settings_signed_out");
        game.Tap(Part(PageObject(ScreenIDs::settingsScreenID), "btn_signin"));
        const auto& loading = *engine::GameObject::FindObjectOfType<UILoadingScreen>();
        // Looks at the message while the sign-in is still running; a longer advance could find the
        // overlay already finished.
        game.App().Advance(0.3);
        EXPECT_EQ(loading.txtLoadingMsg->GetText(), Translated(GetParam(), "msg_signing_in"));
        Shot(game, step + "_signing_in");
        // Returns as soon as the backend login is known, not when a page has settled. What follows
        // depends on the device: A goes on to wait for home, B for the restore choice.
        ASSERT_TRUE(game.WaitFor([] { return FirebaseUserData::isLoggedIn; }, 10.0)) << "signed in to the backend";
    }

    // A level of the game played by finger to the start of the next one.
    void PlayLevel(GameHarness& game, int number) {
        SCOPED_TRACE(fmt::format("level {}", number));
        ASSERT_TRUE(ShippedGame::ReachLevelPastIntroductions(game, number));
        game.App().Advance(1.5);
        Shot(game, fmt::format("a_level_{}", number));
        ASSERT_TRUE(ShippedGame::SpellTheBoard(game));
        ASSERT_TRUE(game.TapContinue());
        // Ends on the next level's board, so calls can be chained: playing 5 stops at the start of
        // 6, where the call for 6 takes over.
        ASSERT_TRUE(ShippedGame::ReachLevelPastAnyGift(game, number + 1, 15.0)) << "the next level";
    }

    // A new player spells the tutorial's words by finger, each once the tutorial names it.
    static void PlayTutorial(GameHarness& game) {
        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(ShippedGame::SpellTheTutorial(game));
        ASSERT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::tutorialLevelCompleteScreenID); }, 10.0));
        const engine::GameObject* onToLevelOne = GameHarness::PlayButtonOn(ScreenIDs::tutorialLevelCompleteScreenID);
        ASSERT_NE(onToLevelOne, nullptr);
        // Stops with the button ready but not pressed, so the player has finished the tutorial and
        // no numbered level.
        ASSERT_TRUE(game.WaitUntilTappable(*onToLevelOne, 20.0)) << "the tutorial's end page";
    }

    // The restore choice once its entrance has played out.
    static const UIRestoreProgressScreen& RestoreChoice(GameHarness& game) {
        // The checks in here are EXPECTs because the function returns a reference. A failed wait
        // is recorded and the code carries on; only a missing page stops it, by the throw below.
        EXPECT_TRUE(game.WaitFor([] { return PageShown(ScreenIDs::restoreProgressScreen); }, 20.0)) << "the choice";
        const auto* choice = dynamic_cast<const UIRestoreProgressScreen*>(
            ScreenManager::Instance()->FindScreen(ScreenIDs::restoreProgressScreen));
        // The cast gives null for an absent page and for a page of another type, so this one test
        // covers both.
        if (choice == nullptr) {
            throw std::runtime_error("no restore choice");
        }
        EXPECT_TRUE(game.WaitUntilTappable(choice->localProgressItem->gameObject(), 5.0));
        // The comparison is exact, so it counts on the fade finishing at precisely 1.
        EXPECT_TRUE(game.WaitFor([choice] { return choice->txtBottomCG->Alpha() == 1.0f; }, 5.0)) << "the entrance";
        game.App().Advance(0.5);
        return *choice;
    }

    // The level line goes through the translated template while the coins are bare digits. The
    // cloud card, for instance, is checked with 6 levels and the local one with 2 levels and 200
    // coins.
    void ExpectCard(const RestoreProgressItem& card, int lastCompleted, int coins) const {
        EXPECT_EQ(card.txtLevel->GetText(), Filled(GetParam(), "txt_restore_progress_levels_completed", lastCompleted));
        EXPECT_EQ(card.txtCoins->GetText(), std::to_string(coins));
    }

    std::shared_ptr<GameHarness::UserFolder> deviceA;
    std::shared_ptr<GameHarness::UserFolder> deviceB;
    int shots = 0;
};

// Ana signs in on device A and plays; her record follows her to device B, which takes it from
// the restore choice and keeps it across a restart. Boris on B gets none of it. Ana then deletes
// her account on A, which starts again as a fresh install.
TEST_P(CloudProgressTour, ProgressFollowsTheAccountToAnotherDeviceAndGoesWithIt) {
    const std::string language = GetParam();
    std::string anaId;
    int anaCoins = 0;

    // Device A: signed in from the settings, two levels played.
    {
        auto game = Start(deviceA, "ana");
        game->GiveConsent();
        // Consent and progress are put in place before StartGame, so the game comes up as one that
        // already has 4 levels and 200 coins.
        ShippedGame::StoreProgressUpTo(kStoredOnA);
        ASSERT_TRUE(game->StartGame());
        ASSERT_NO_FATAL_FAILURE(SignInFromSettings(*game, "a"));
        // Kept for the later blocks, which use it to find Ana's record even while Boris is signed
        // in or after her account is gone.
        anaId = game->Auth().IdOf("ana");
        ASSERT_FALSE(anaId.empty());
        EXPECT_EQ(FirebaseUserData::userID, anaId);
        ASSERT_NO_FATAL_FAILURE(WaitForHome(*game));
        EXPECT_TRUE(GameConstants::IsSignedIn);
        EXPECT_EQ(Preferences::FirebaseUserID(), anaId) << "the device is linked to the new account";
        Shot(*game, "a_home_signed_in");

        ASSERT_TRUE(game->TapPlay());
        ASSERT_NO_FATAL_FAILURE(PlayLevel(*game, kStoredOnA + 1));
        ASSERT_NO_FATAL_FAILURE(PlayLevel(*game, kStoredOnA + 2));
        // Taken from the game after both levels, so the test needs no knowledge of what a level
        // pays.
        anaCoins = Controller().Coins();
        EXPECT_GT(anaCoins, kStoredCoins) << "the levels paid";
        // The upload takes time, so the record is polled until it says 6. The coins below get no
        // wait of their own: they must already be in the record that holds that level.
        ASSERT_TRUE(game->WaitFor([&] { return Field(game->CloudRecord(anaId), "lc") == kPlayedOnA; }, 10.0))
            << "the record holds A's level";
        EXPECT_EQ(Field(game->CloudRecord(anaId), "c"), anaCoins) << "and A's coins";
        Leave(*game);
    }

    // Device B, further back, signs in as Ana: both progress sets on the choice, the cloud's kept.
    {
        auto game = Start(deviceB, "ana");
        game->GiveConsent();
        // The folder holds 2 levels against the cloud's 6, and this difference is what the restore
        // choice has to present.
        ShippedGame::StoreProgressUpTo(kStoredOnB);
        ASSERT_TRUE(game->StartGame());
        ASSERT_NO_FATAL_FAILURE(SignInFromSettings(*game, "b"));
        const UIRestoreProgressScreen& choice = RestoreChoice(*game);
        ExpectCard(*choice.cloudProgressItem, kPlayedOnA, anaCoins);
        ExpectCard(*choice.localProgressItem, kStoredOnB, kStoredCoins);
        const std::vector<std::string> texts = TextsUnder(choice.gameObject());
        for (const char* key : {"txt_restore_progress_title", "txt_restore_progress_local", "txt_restore_progress_cloud"}) {
            EXPECT_TRUE(Shows(texts, Translated(language, key))) << key;
        }
        Shot(*game, "b_restore_choice");
        EXPECT_FALSE(choice.btnContinue->IsInteractable()) << "continue waits for a pick";
        // A tap on the disabled button must change nothing; the page still being shown is the
        // evidence.
        game->Tap(choice.btnContinue->gameObject());
        EXPECT_TRUE(PageShown(ScreenIDs::restoreProgressScreen)) << "nothing picked, nothing goes on";

        game->Tap(choice.cloudProgressItem->gameObject());
        // Continue becoming tappable shows that the pick was accepted. The two checks after it
        // make sure that picking one card leaves the other unselected.
        ASSERT_TRUE(game->WaitUntilTappable(choice.btnContinue->gameObject(), 5.0));
        EXPECT_TRUE(choice.cloudProgressItem->IsSelected());
        EXPECT_FALSE(choice.localProgressItem->IsSelected());
        Shot(*game, "b_cloud_picked");
        game->Tap(choice.btnContinue->gameObject());
        ASSERT_NO_FATAL_FAILURE(WaitForHome(*game));
        // The button names the level to play next, so 6 completed levels read as 7.
        EXPECT_EQ(PlayButtonText(), Filled(language, "btn_level_num", kPlayedOnA + 1)) << "A's next level";
        EXPECT_EQ(HudCoins(), anaCoins) << "A's coins";
        EXPECT_EQ(Preferences::FirebaseUserID(), anaId);
        Shot(*game, "b_home_with_a_progress");
        Leave(*game);
    }

    // B again: signed in by itself, with A's progress.
    {
        // No consent, stored progress or sign-in tap this time: all that is checked below has to
        // come from B's folder and the automatic sign-in.
        auto game = Start(deviceB, "ana");
        ASSERT_TRUE(game->StartGame());
        ASSERT_NO_FATAL_FAILURE(WaitForHome(*game));
        EXPECT_TRUE(GameConstants::IsSignedIn) << "the automatic sign-in";
        EXPECT_TRUE(FirebaseUserData::isLoggedIn);
        EXPECT_EQ(Controller().LastCompletedLevelNumber(), kPlayedOnA);
        EXPECT_EQ(PlayButtonText(), Filled(language, "btn_level_num", kPlayedOnA + 1));
        EXPECT_EQ(HudCoins(), anaCoins);
        Shot(*game, "b_restarted_signed_in");
        Leave(*game);
    }

    // B with Boris's games account: Ana's progress leaves the device and never reaches his record.
    {
        // The folder is still the one Ana used; only the games account differs, which makes this a
        // change of player on one device.
        auto game = Start(deviceB, "boris");
        ASSERT_TRUE(game->StartGame());
        ASSERT_TRUE(game->WaitFor([] { return PageShown(ScreenIDs::mainScreenID); }, 20.0)) << "home";
        ASSERT_TRUE(game->WaitFor([] { return FirebaseUserData::isLoggedIn; }, 10.0));
        const std::string borisId = game->Auth().IdOf("boris");
        ASSERT_FALSE(borisId.empty());
        EXPECT_NE(borisId, anaId);
        EXPECT_EQ(game->Auth().AccountId(), borisId);
        // The last run left the device linked to Ana, so the stored id turning into Boris's marks
        // the switch. Checking for a fresh start before that could still find her progress.
        ASSERT_TRUE(game->WaitFor([&] { return Preferences::FirebaseUserID() == borisId; }, 10.0)) << "linked to Boris";
        game->App().Advance(1.5);
        EXPECT_FALSE(Preferences::IsTutorialCompleted()) << "a fresh start";
        EXPECT_EQ(Controller().LastCompletedLevelNumber(), 0);
        // Says only that Ana's balance is gone, without fixing what a new player starts with.
        EXPECT_NE(Controller().Coins(), anaCoins);
        EXPECT_EQ(PlayButtonText(), Translated(language, "btn_play")) << "the tutorial ahead";
        Shot(*game, "b_boris_fresh");
        ASSERT_NO_FATAL_FAILURE(PlayTutorial(*game));
        Shot(*game, "b_boris_tutorial_done");
        // Goes through a pause before comparing, then reads the live balance and waits for the
        // record to match it.
        game->PauseAndResume();
        const int borisCoins = Controller().Coins();
        EXPECT_TRUE(game->WaitFor([&] { return Field(game->CloudRecord(borisId), "c") == borisCoins; }, 5.0))
            << "Boris's own record with his coins";
        // The tutorial is not a numbered level, so the record must exist and say 0; a missing
        // field would fail here.
        EXPECT_EQ(Field(game->CloudRecord(borisId), "lc"), 0);
        // Goes through the calls themselves, because the final records would not reveal a wrong
        // upload that a later one had overwritten.
        for (const platform::LocalDatabaseClient::Call& call : game->Database().Calls()) {
            if (call.kind == platform::LocalDatabaseClient::Call::Kind::Update) {
                EXPECT_EQ(call.path, "au/" + borisId) << "this run uploads to Boris's record alone";
                // An update that carries no "lc" passes, as an absent field differs from 6.
                EXPECT_NE(Field(nlohmann::ordered_json::parse(call.json), "lc"), kPlayedOnA) << call.json;
            }
        }
        EXPECT_EQ(Field(game->CloudRecord(anaId), "lc"), kPlayedOnA) << "Ana's record stays hers";
        EXPECT_EQ(Field(game->CloudRecord(anaId), "c"), anaCoins);
        Leave(*game);
    }

    // Device A deletes Ana's account: the box before confirm, the overlay, the success popup.
    {
        // Back to the folder from the first block, where Ana is still signed in; OpenSettings
        // therefore suffices and no sign-in step is needed.
        auto game = Start(deviceA, "ana");
        ASSERT_TRUE(game->StartGame());
        ASSERT_NO_FATAL_FAILURE(OpenSettings(*game));
        ASSERT_TRUE(GameConstants::IsSignedIn);
        EXPECT_TRUE(Shows(TextsUnder(PageObject(ScreenIDs::settingsScreenID)),
                          Translated(language, "btn_settings_signout")));
        Shot(*game, "a_settings_signed_in");
        game->Tap(Part(PageObject(ScreenIDs::settingsScreenID), "btn_delete_account"));
        ASSERT_TRUE(game->WaitFor([] { return PopupOpen(PopupIDs::deleteAccountPopup); }, 3.0));
        engine::GameObject& popup = PopupObject(PopupIDs::deleteAccountPopup);
        ASSERT_TRUE(game->WaitUntilTappable(Part(popup, "agree_toggle"), 3.0));
        game->App().Advance(0.5);
        const std::vector<std::string> texts = TextsUnder(popup);
        for (const char* key : {"delete_account_title", "delete_account_agree", "delete_account_confirm"}) {
            EXPECT_TRUE(Shows(texts, Translated(language, key))) << key;
        }
        // The id may stand inside a longer sentence, so this searches within each text where Shows
        // would want an exact match.
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const std::string& text) { return text.find(anaId) != std::string::npos; }))
            << "the player's id";
        Shot(*game, "a_delete_popup");
        // The first tap comes before the box is ticked and must neither close the popup nor start
        // the deletion. The same button is tapped again once the box is ticked.
        game->Tap(Part(popup, "btn_confirm"));
        EXPECT_TRUE(PopupOpen(PopupIDs::deleteAccountPopup)) << "confirm sleeps until the box is ticked";
        EXPECT_FALSE(GameConstants::isAccountDeletionRunning);
        game->Tap(Part(popup, "agree_toggle"));
        ASSERT_TRUE(game->WaitUntilTappable(Part(popup, "btn_confirm"), 1.0));
        Shot(*game, "a_delete_ticked");
        game->Tap(Part(popup, "btn_confirm"));
        // The running flag and the overlay exist only while the deletion is under way, so they are
        // checked shortly after the tap, before the wait for success.
        game->App().Advance(0.2);
        EXPECT_TRUE(GameConstants::isAccountDeletionRunning);
        const auto& loading = *engine::GameObject::FindObjectOfType<UILoadingScreen>();
        EXPECT_GT(loading.cg->Alpha(), 0.0f) << "the overlay";
        EXPECT_EQ(loading.txtLoadingMsg->GetText(), Translated(language, "delete_player_loading_msg"));
        Shot(*game, "a_deleting");

        ASSERT_TRUE(game->WaitFor([] { return PopupOpen(PopupIDs::deleteAccountSuccessPopup); }, 15.0));
        engine::GameObject& success = PopupObject(PopupIDs::deleteAccountSuccessPopup);
        ASSERT_TRUE(game->WaitUntilTappable(Part(success, "btn_restart"), 3.0));
        EXPECT_TRUE(Shows(TextsUnder(success), Translated(language, "delete_account_success_title")));
        EXPECT_TRUE(Shows(TextsUnder(success), Translated(language, "delete_account_restart")));
        Shot(*game, "a_deleted");
        EXPECT_FALSE(GameConstants::IsSignedIn);
        // The record, the account's id and the current user are checked separately, since deleting
        // one does not prove the others went too.
        EXPECT_EQ(game->CloudRecord(anaId), std::nullopt) << "Ana's record is gone";
        EXPECT_EQ(game->Auth().IdOf("ana"), "") << "and her id";
        EXPECT_FALSE(game->Auth().HasCurrentUser());

        game->Tap(Part(success, "btn_restart"));
        // The same harness carries on through the restart, with no new Start. The consent question
        // returning shows that the answer given in the first block was wiped as well.
        ASSERT_TRUE(game->WaitFor([] { return PopupOpen(PopupIDs::consentPopup); }, 30.0)) << "the first day's question";
        game->App().Advance(1.0);
        Shot(*game, "a_restarted_consent");
        EXPECT_FALSE(Preferences::IsTutorialCompleted());
        EXPECT_EQ(Controller().LastCompletedLevelNumber(), 0);
        // Leaves with the question unanswered, so the last run has to ask it again.
        Leave(*game);
    }

    // A after the system ended it: still a first day.
    auto game = Start(deviceA, "ana");
    ASSERT_TRUE(game->StartGame());
    ASSERT_TRUE(game->AcceptConsent(10.0)) << "asked again";
    ASSERT_TRUE(game->WaitFor([] { return PageShown(ScreenIDs::mainScreenID); }, 20.0)) << "home";
    game->App().Advance(1.5);
    EXPECT_FALSE(Preferences::IsTutorialCompleted());
    EXPECT_EQ(Controller().LastCompletedLevelNumber(), 0);
    EXPECT_EQ(PlayButtonText(), Translated(language, "btn_play"));
    // The run names Ana's games account again, so this also shows that starting up did not bring
    // back a record under the old id.
    EXPECT_EQ(game->CloudRecord(anaId), std::nullopt);
    Shot(*game, "a_fresh_install");
}

// The lambda makes the test names end in "en" and "ru". Such suffixes may hold only letters,
// digits and underscores, so a code like "pt-BR" would need converting.
INSTANTIATE_TEST_SUITE_P(Languages, CloudProgressTour, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace PTQ
