/*
 * Tries the developer pages inside the running game. The two cheat console tests get there by taps
 * from home and look for each effect in several places: the message, the controller, the HUD, the
 * saved progress or the sound table. The purchase page test opens nothing and reads the rows
 * straight from GameDebugManager's objects. All of them give consent and store progress before
 * StartGame, so that the game opens on a home page with a known level and balance.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "game/core/Preferences.h"
#include "game/devtools/CheatConsoleItem.h"
#include "game/devtools/CheatConsoleScreen.h"
#include "game/devtools/GameDebugManager.h"
#include "game/devtools/IAPConsoleItem.h"
#include "game/devtools/IAPTestButton.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/GameController.h"
#include "game/menus/UIHudBar.h"
#include "game/monetization/IAPManager.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/CheatConsoleDriver.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using CheatConsoleDriver::ChooseCheat;
using CheatConsoleDriver::Cheats;
using CheatConsoleDriver::TypeAndExecute;
using ShippedGame::HudPart;

constexpr int kLastCompleted = 17;
constexpr int kCoins = 200;

bool On(const char* page) { return ScreenManager::Instance()->IsScreenActive(page); }

engine::GameObject& OnPage(Screen& page, const std::string& path) {
    engine::GameObject* found = page.gameObject().FindDescendant(path);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + path + " on " + page.id);
    }
    return *found;
}

std::string Message() { return Cheats().txtInfoMsg->GetText(); }
std::string HudCoins() { return CoinController::Instance()->coinsText->GetText(); }
// Reads the saved JSON and not the controller, so it shows what a restart would load. A missing
// key turns into null, and converting that to int throws.
int SavedLastLevel() { return nlohmann::json::parse(Preferences::GameProgress())["save"]["last_completed_level_number"]; }
int SavedCoins() { return nlohmann::json::parse(Preferences::GameProgress())["save"]["coins"]; }

// As a player reaches it: the HUD's settings button, then the settings' cheat button.
bool OpenCheats(GameHarness& game) {
    // The result is a bool so that the caller can ASSERT on it. The waits run in order and stop at
    // the first failure, so nothing is tapped before it can respond.
    if (!game.WaitFor([] { return On("main"); }, 20.0) || !game.WaitUntilTappable(HudPart("btn_settings"), 5.0)) {
        return false;
    }
    game.Tap(HudPart("btn_settings"));
    Screen& settings = *ScreenManager::Instance()->FindScreen("settings");
    if (!game.WaitFor([] { return On("settings"); }, 5.0) ||
        !game.WaitUntilTappable(OnPage(settings, "btn_cheat_console"), 5.0)) {
        return false;
    }
    game.Screenshot("cheat_1_settings");
    game.Tap(OnPage(settings, "btn_cheat_console"));
    return game.WaitFor([] { return On("cheat"); }, 5.0) && game.WaitUntilTappable(Cheats().dropdown->gameObject(), 5.0);
}

engine::TextInput& Field(int cheat) {
    return *Cheats().cheatOptions.at(static_cast<std::size_t>(cheat)).item->gameObject().GetComponentInChildren<engine::TextInput>();
}

TEST(CheatConsole, APlayerAddsCoinsAndSetsTheLevelFromTheSettingsAndBothStay) {
    // Declared outside the block so the folder outlives the first game, which is destroyed before
    // the second opens the same folder.
    std::shared_ptr<GameHarness::UserFolder> folder;
    int maxLevel = 0;
    {
        GameHarness game;
        folder = game.Folder();
        game.GiveConsent();
        ShippedGame::StoreProgressUpTo(kLastCompleted);
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(OpenCheats(game));
        game.App().Advance(1.0);
        EXPECT_EQ(engine::GameObject::FindObjectOfType<UIHudBar>()->txtPageTitle->GetText(), "Cheat Console");
        EXPECT_TRUE(engine::GameObject::FindObjectOfType<UIHudBar>()->IsButtonActive("btn_back"));
        EXPECT_FALSE(engine::GameObject::FindObjectOfType<UIHudBar>()->IsButtonActive("btn_settings"));
        EXPECT_EQ(Cheats().dropdown->ValueText(), "Add Coins");
        EXPECT_EQ(Message(), "");
        game.Screenshot("cheat_2_console");

        // Needs no ChooseCheat, since the console opens on "Add Coins". The balance goes from 200
        // to 450.
        TypeAndExecute(game, 0, "250");
        EXPECT_EQ(Message(), "250 coins added.");
        EXPECT_EQ(ShippedGame::Controller().Coins(), kCoins + 250);
        EXPECT_EQ(HudCoins(), std::to_string(kCoins + 250));
        game.Screenshot("cheat_3_coins_added");

        // Each row: what is typed, the message, the balance after.
        struct CoinRow {
            const char* typed;
            const char* message;
            int balance;
        };
        // The rows build on each other: 450 less 40 is 410, "abc" counts as 0 and leaves 410, and
        // -100000 can take only the 410 there is, which the message reports too. The last row then
        // brings 0 up to 300.
        for (const CoinRow& row : {CoinRow{"-40", "-40 coins added.", kCoins + 210}, CoinRow{"abc", "0 coins added.", kCoins + 210},
                                   CoinRow{"-100000", "-410 coins added.", 0}, CoinRow{"300", "300 coins added.", 300}}) {
            TypeAndExecute(game, 0, row.typed);
            EXPECT_EQ(Message(), row.message) << row.typed;
            EXPECT_EQ(ShippedGame::Controller().Coins(), row.balance) << row.typed;
            EXPECT_EQ(HudCoins(), std::to_string(row.balance)) << row.typed;
            EXPECT_EQ(SavedCoins(), row.balance) << row.typed;
        }

        // Switching panels starts the next one empty, and coming back too.
        game.Tap(Field(0).gameObject());
        // Typed but not executed, so there is leftover text that the switch of panels has to
        // clear.
        engine::Input::Submit(engine::InputEvent::Text("77"));
        game.App().RunFrames(1);
        ChooseCheat(game, 1);
        EXPECT_FALSE(Cheats().cheatOptions[0].item->gameObject().ActiveSelf());
        EXPECT_TRUE(Cheats().cheatOptions[1].item->gameObject().ActiveSelf());
        EXPECT_EQ(Field(1).Value(), "");
        ChooseCheat(game, 0);
        EXPECT_EQ(Field(0).Value(), "") << "the panel's input is cleared when it shows again";
        ChooseCheat(game, 1);

        maxLevel = ShippedGame::Controller().MaxLevelNumber();
        struct LevelRow {
            std::string typed;
            int saved;
        };
        // Text that is no number and a negative one both save 0, and a number past the end is cut
        // to the last level. The row with 45 has to stay last, because the restart below expects
        // that level.
        for (const LevelRow& row : {LevelRow{"abc", 0}, LevelRow{std::to_string(maxLevel + 50), maxLevel}, LevelRow{"-3", 0},
                                    LevelRow{"45", 45}}) {
            TypeAndExecute(game, 1, row.typed);
            EXPECT_EQ(Message(), "Levels saved to " + std::to_string(row.saved)) << row.typed;
            EXPECT_EQ(ShippedGame::Controller().LastCompletedLevelNumber(), row.saved) << row.typed;
            EXPECT_EQ(SavedLastLevel(), row.saved) << row.typed;
        }
        // Setting levels must leave the balance from the coin rows alone.
        EXPECT_EQ(SavedCoins(), 300);
        game.Screenshot("cheat_4_level_saved");

        // One Escape has to lead to home, not back to the settings page the console was opened
        // from.
        engine::Input::InjectKeyPress(engine::Key::Escape);
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 5.0)) << "back from the console goes where settings came from";
        game.Screenshot("cheat_5_back_home");
    }
    // Gets no consent and no stored progress, so the level and coins can come only from what the
    // first game saved.
    GameHarness again(folder);
    ASSERT_TRUE(again.StartGame());
    EXPECT_EQ(ShippedGame::Controller().LastCompletedLevelNumber(), 45);
    EXPECT_EQ(ShippedGame::Controller().Coins(), 300);
    // If the game had 45 levels or fewer, the 45 above would not tell an accepted number from one
    // cut to the maximum.
    EXPECT_GT(maxLevel, 45);
}

TEST(CheatConsole, TheSoundPanelListsEveryCueAndMakesTheChosenClipTheCuesChoice) {
    GameHarness game;
    game.GiveConsent();
    ShippedGame::StoreProgressUpTo(kLastCompleted);
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(OpenCheats(game));
    ChooseCheat(game, 2);
    CheatData& sounds = Cheats().cheatOptions[2];
    std::vector<engine::Dropdown*> lists;
    // Looks at direct children only and keeps their order: the first list holds the cues, the
    // second the clips of the chosen cue.
    for (engine::GameObject* child : sounds.item->gameObject().Children()) {
        if (auto* list = child->GetComponent<engine::Dropdown>()) {
            lists.push_back(list);
        }
    }
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0]->Options().size(), SoundHandler::GetSounds().size());
    EXPECT_EQ(lists[0]->ValueText(), "BTN_CLICK");

    // Set in code rather than by taps. The clip list is left untouched afterwards, so execute must
    // apply the new cue's first clip, hence clips[0] and index 0 below.
    lists[0]->SetValue(12);
    EXPECT_EQ(lists[1]->Options(), SoundHandler::GetSounds()[12].clips) << "a new cue refills the clips";
    game.Tap(*sounds.item->gameObject().FindChild("btn_execute"));
    game.App().RunFrames(2);
    const std::string cue(SoundTypeName(SoundHandler::GetSounds()[12].type));
    EXPECT_EQ(Message(), cue + " changed to:" + SoundHandler::GetSounds()[12].clips[0]);
    EXPECT_EQ(SoundHandler::GetSoundIndexMap(SoundHandler::GetSounds()[12].type), 0);
}

// The scene's console makes its product rows once the store has answered, not before.
TEST(DebugConsole, TheIAPPageShowsItsRowsOnlyAfterThePurchaseServiceStarts) {
    GameHarness::Options options;
    // The store stays silent for 15 seconds while the console must appear within 10, which leaves
    // a time when the page exists and its rows do not.
    options.platform = R"({"store": {"latencySeconds": 15}})";
    GameHarness game(options);
    game.GiveConsent();
    ShippedGame::StoreProgressUpTo(kLastCompleted);
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.WaitFor([] { return MobileTools::GameDebugManager::Instance() != nullptr &&
                                         !MobileTools::GameDebugManager::Instance()->tabItems.empty(); }, 10.0));
    // The cast is to a reference, so it throws if the first item is of another type. The wait
    // above makes sure the manager has been filled before it is indexed.
    const auto& iap = dynamic_cast<const MobileTools::IAPConsoleItem&>(*MobileTools::GameDebugManager::Instance()->debugConsoleItems[0]);
    // Walks the container anew on each call, so the wait below sees rows as they appear. Inactive
    // children are skipped, so a hidden row does not count as shown.
    const auto rows = [&iap] {
        std::vector<std::string> shown;
        for (engine::GameObject* child : iap.iapTestButtonContainer->Children()) {
            if (const auto* row = child->GetComponent<MobileTools::IAPTestButton>(); row != nullptr && child->ActiveSelf()) {
                shown.push_back(row->idText->GetText() + " | " + row->nameText->GetText());
            }
        }
        return shown;
    };
    ASSERT_NE(MobileTools::IAPManager::Instance(), nullptr);
    // Checked together with the empty list, so that the lack of rows is tied to a store that has
    // not answered yet.
    EXPECT_FALSE(MobileTools::IAPManager::Instance()->IsInitialized());
    EXPECT_TRUE(rows().empty());

    ASSERT_TRUE(game.WaitFor([&rows] { return !rows().empty(); }, 60.0));
    EXPECT_TRUE(MobileTools::IAPManager::Instance()->IsInitialized());
    const std::vector<std::string> shown = rows();
    // With the count fixed, the first and last rows pin the order of the list without spelling out
    // the ones between.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown.front(), "com.glyphstead.coins_small | Title: Pile of Coins");
    EXPECT_EQ(shown.back(), "com.glyphstead.remove_ads | Title: Remove Ads");
}

} // namespace
} // namespace PTQ
