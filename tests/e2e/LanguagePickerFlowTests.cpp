/*
 * Changes the game's language through the picker over home and checks that the choice reaches the
 * home page, a level and the next run. ChooseLanguage drives the popup by taps, while Picker,
 * RowOf and Home look up the live objects through the popup and screen managers. The first run
 * goes to Russian, opens a level, returns home and goes back to English. The second run starts on
 * the same user folder, so it has to find the English choice there.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/LanguageButtonUI.h"
#include "game/menus/LanguageSelectPopup.h"
#include "game/menus/UIMainScreen.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationHandler;

// Serves both as the stored progress and as the base of the expected numbers: with 17 completed,
// home offers level 18 and tapping play opens level 18.
constexpr int kLastCompleted = 17;

bool On(const char* page) { return ScreenManager::Instance()->IsScreenActive(page); }

// The popup is found by its id alone and then cast without a check, so the entry under this id
// must be a LanguageSelectPopup.
LanguageSelectPopup& Picker() {
    for (const PopupManager::PopupInfo& info : PopupManager::Instance()->popupInfos) {
        if (info.popupId == PopupIDs::languageSelectPopup) {
            return *static_cast<LanguageSelectPopup*>(info.popup);
        }
    }
    throw std::runtime_error("no language picker in the scene");
}

// Rows are matched by their language and not by position, so reordering the list doesn't change
// which row gets tapped.
engine::GameObject& RowOf(LanguageType language) {
    for (LanguageButtonUI* row : Picker().languageButtons) {
        if (row->languageData.languageType == language) {
            return row->gameObject();
        }
    }
    throw std::runtime_error("no row for the language");
}

const UIMainScreen& Home() {
    return *dynamic_cast<const UIMainScreen*>(ScreenManager::Instance()->FindScreen("main"));
}

// Opens the picker over home, as the settings screen does, points at the language and confirms.
void ChooseLanguage(GameHarness& game, LanguageType language, const std::string& shot) {
    PopupManager::Instance()->Show(PopupIDs::languageSelectPopup);
    ASSERT_TRUE(game.WaitUntilTappable(RowOf(language), 5.0));
    game.Tap(RowOf(language));
    game.App().Advance(0.3);
    game.Screenshot(shot + "_picker");
    // Tapping the row only points at the language; the confirm button applies it. The button is
    // looked up beneath the picker, so one of the same name on another page can't be hit.
    game.Tap(*Picker().gameObject().FindDescendant("btn_confirm"));
    game.App().Advance(0.5);
    game.Screenshot(shot + "_loading");
    // Waits until no popup at all is active, as the callers go on to read and tap the home page
    // beneath.
    ASSERT_TRUE(game.WaitFor([] { return !PopupManager::Instance()->IsAnyPopupActive(); }, 5.0));
    game.App().Advance(1.0);
}

// A player changes the language on home, plays a level in it, changes it back, and the next
// run keeps the last choice whatever the device says.
TEST(LanguagePickerFlow, TheChosenLanguageReachesHomeALevelAndTheNextRun) {
    // Declared outside the block so that the folder outlives the first harness and can be handed
    // to the second.
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness game;
        folder = game.Folder();
        game.UseLanguage("en");
        game.GiveConsent();
        ShippedGame::StoreProgressUpTo(kLastCompleted);
        // The powerups were introduced on the way here, so no introduction holds the level.
        for (auto* set : {&Preferences::SetHintUnlockState, &Preferences::SetShuffleUnlockState,
                          &Preferences::SetBullsEyeUnlockState, &Preferences::SetFireworksUnlockState}) {
            set(UnlockState::Normal);
        }
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 20.0));
        game.App().Advance(2.0);

        ChooseLanguage(game, LanguageType::Russian, "language_1_russian");
        EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::Russian);
        // The expected text is filled in the language now set, so this line alone would also pass
        // if both sides had stayed in English. The search for the Russian word below rules that
        // out.
        EXPECT_EQ(Home().txtBtnPlay->GetText(), GameplayTexts::Fill("btn_level_num", kLastCompleted + 1));
        EXPECT_NE(Home().txtBtnPlay->GetText().find("Уровень"), std::string::npos) << Home().txtBtnPlay->GetText();
        game.Screenshot("language_2_home_russian");

        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(kLastCompleted + 1); }, 10.0));
        ASSERT_TRUE(ShippedGame::Controller().CurrentActiveLevel().has_value());
        // Letters are compared with the shipped "ru" level of the same number, which shows that
        // the level itself changed and not just the texts around it.
        EXPECT_EQ(ShippedGame::Controller().CurrentActiveLevel()->Level()->Letters(),
                  ShippedGame::Level("ru", kLastCompleted + 1).Letters())
            << "the level comes from the Russian catalogue";
        game.App().Advance(2.0);
        game.Screenshot("language_3_level_russian");
        engine::Input::InjectKeyPress(engine::Key::Escape);
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 5.0));
        game.App().Advance(2.0);

        ChooseLanguage(game, LanguageType::English, "language_4_english");
        EXPECT_EQ(Home().txtBtnPlay->GetText(), GameplayTexts::Fill("btn_level_num", kLastCompleted + 1));
        EXPECT_EQ(Preferences::GameLanguage(), LanguageType::English);
    }
    // The first harness is gone by now, as its block has ended, so the two games never run side by
    // side.
    GameHarness again(folder);
    // The device language is set against the saved one on purpose: if the game followed the
    // device, the check below would find Russian instead of English.
    again.UseLanguage("ru");
    ASSERT_TRUE(again.StartGame());
    ASSERT_TRUE(again.WaitFor([] { return On("main"); }, 20.0));
    again.App().Advance(2.0);
    EXPECT_EQ(LocalizationHandler::GetLanguageType(), LanguageType::English);
    PopupManager::Instance()->Show(PopupIDs::languageSelectPopup);
    again.App().Advance(1.0);
    const std::vector<LanguageButtonUI*>& rows = Picker().languageButtons;
    // The size is asserted before indexing, so a shorter list ends the test here and rows[0] is
    // never read out of range.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->IsSelected());
    again.Screenshot("language_5_restart_picker");
}

} // namespace
} // namespace PTQ
