/*
 * Takes one player on a long walk through the menus, once per language, with injected taps and key
 * presses, and checks which page is up after each step. Progress is stored before the start, so
 * that the chapter list holds a completed, an active and a locked chapter. The steps hang
 * together: each begins on the page the last one left, so the waits between pages are ASSERTs and
 * end the test at once. A second harness on the same user folder then checks what was kept.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameplayTexts.h"
#include "game/menus/PackItemUI.h"
#include "game/menus/UIMainScreen.h"
#include "game/menus/UIPackScreen.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/ToastManager.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

using ShippedGame::HudPart;
using ShippedGame::PopupObject;

// The next level is 18: the second chapter after the tutorial (levels 16-30) is the active one,
// the first is completed and the third locked.
constexpr int kLastCompleted = 17;

// Writes stored state only, so it belongs before StartGame. The second run does not call it and
// lives on what the folder kept.
void PastTheTutorial(GameHarness& game) {
    game.GiveConsent();
    ShippedGame::StoreProgressUpTo(kLastCompleted);
    // The powerups were introduced on the way here, so no introduction holds the level.
    for (auto* set : {&Preferences::SetHintUnlockState, &Preferences::SetShuffleUnlockState,
                      &Preferences::SetBullsEyeUnlockState, &Preferences::SetFireworksUnlockState}) {
        set(UnlockState::Normal);
    }
}

// Takes the screen manager for granted, so it is for use after StartGame.
bool On(const char* page) { return ScreenManager::Instance()->IsScreenActive(page); }

engine::GameObject& OnPage(const std::string& name) {
    // Searches everything below the screen manager, not one page, so a name must be unique across
    // the pages to find the intended object.
    engine::GameObject* found = ScreenManager::Instance()->gameObject().FindDescendant(name);
    if (found == nullptr) {
        throw std::runtime_error("nothing named " + name + " on the pages");
    }
    return *found;
}

// The chapter items of the list in order, the first being the active one's predecessor or it.
PackItemUI& ChapterItem(bool active) {
    const auto* list = dynamic_cast<const UIPackScreen*>(ScreenManager::Instance()->FindScreen("chapter"));
    // Needed for the locked case: a locked item counts only once the active one has gone by. With
    // completed, active, locked, the second item raises the flag and the third is returned.
    bool pastActive = false;
    for (PackItemUI* item : list->PacksList()) {
        if (item == nullptr) {
            continue;
        }
        if (active && item->IsPackActive()) {
            return *item;
        }
        if (!active && pastActive && item->IsPackLocked()) {
            return *item;
        }
        // Updated after both checks, so that the active item never counts as one that follows
        // itself.
        pastActive = pastActive || item->IsPackActive();
    }
    throw std::runtime_error(active ? "no active chapter" : "no locked chapter after the active one");
}

void PressBack(GameHarness& game) {
    engine::Input::InjectKeyPress(engine::Key::Escape);
    // The injected key is acted on while frames run. Two are enough to take it in; the page change
    // itself may last longer and is left to the caller's WaitFor.
    game.App().RunFrames(2);
}

// Fully on screen: the item's rectangle lies within the window.
bool InView(const engine::GameObject& item) {
    const engine::RectTransform& rect = item.transform();
    const engine::Rectangle box = rect.GetRect();
    // Two opposite corners are enough for the extent on screen. Which of them ends up higher
    // depends on the direction of the screen's y axis, hence the min and max below.
    const engine::Vec2 low = rect.LocalToScreen({box.x, box.y});
    const engine::Vec2 high = rect.LocalToScreen({box.x + box.width, box.y + box.height});
    const engine::Vec2 window = engine::ScreenSpace::WindowSize();
    // Only the height is compared. In a window 1920 high, an item from 1700 to 1900 is in view,
    // one from 1800 to 1950 is not.
    return std::min(low.y, high.y) >= 0.0f && std::max(low.y, high.y) <= window.y;
}

// The parameter is the language code. It also goes into the screenshots' names, so the two runs do
// not overwrite each other's pictures.
class MenuNavigation : public ::testing::TestWithParam<std::string> {};

// A player past the tutorial goes from the home page to the chapter list, the level list and a
// level, and back by the back key and the HUD's back button, then plays on from home; the next
// run's play button names the next level.
TEST_P(MenuNavigation, HomeChaptersLevelsAndBackByKeyAndButton) {
    const std::string& language = GetParam();
    std::shared_ptr<GameHarness::UserFolder> folder;
    {
        GameHarness game;
        folder = game.Folder();
        game.UseLanguage(language);
        PastTheTutorial(game);
        ASSERT_TRUE(game.StartGame());
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 20.0));
        ASSERT_TRUE(game.WaitUntilTappable(HudPart("btn_chapter"), 5.0));
        game.App().Advance(1.0);
        game.Screenshot("menus_" + language + "_1_main");

        game.Tap(HudPart("btn_chapter"));
        ASSERT_TRUE(game.WaitFor([] { return On("chapter"); }, 5.0)) << "after the main page's outro";
        // Time for the list to scroll into place; the positions checked next are meant for the
        // list at rest.
        game.App().Advance(2.0);
        engine::GameObject& activeItem = ChapterItem(true).gameObject();
        EXPECT_TRUE(InView(activeItem)) << "the list settles on the active chapter";
        game.Screenshot("menus_" + language + "_2_chapters");

        engine::GameObject& lockedItem = ChapterItem(false).gameObject();
        ASSERT_TRUE(InView(lockedItem)) << "the next chapter shows below the active one";
        game.Tap(lockedItem);
        // A check that nothing happens needs time to pass: asked at once, it would hold even if
        // the chapter were about to open.
        game.App().Advance(0.5);
        EXPECT_TRUE(On("chapter")) << "a locked chapter does not open";
        const ToastManager* toast = engine::GameObject::FindObjectOfType<ToastManager>();
        ASSERT_NE(toast, nullptr);
        // The expected text goes through the same lookup as the game's own texts, so one line
        // serves both languages.
        EXPECT_EQ(toast->txtMsg->GetText(), GameplayTexts::Localized("msg_locked_chapter"));
        game.Screenshot("menus_" + language + "_3_locked_toast");

        game.Tap(activeItem);
        ASSERT_TRUE(game.WaitFor([] { return On("level"); }, 5.0));
        game.App().Advance(1.5);
        game.Screenshot("menus_" + language + "_4_levels");
        // 16 is the first level of the active chapter, while the next level is 18: the list is
        // expected at its top and not scrolled to the next level.
        EXPECT_TRUE(InView(OnPage("LevelItem_16"))) << "the list opens on its first row";
        // The next level's tile pulses for as long as it shows, so it never comes to rest.
        engine::GameObject& tile = OnPage("LevelItem_" + std::to_string(kLastCompleted + 1));
        // Hence a check of its position and a plain tap, without the WaitUntilTappable the HUD's
        // buttons get.
        ASSERT_TRUE(InView(tile));
        game.Tap(tile);
        ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(kLastCompleted + 1); }, 10.0));
        game.App().Advance(2.0);
        game.Screenshot("menus_" + language + "_5_level");

        // Where back leads depends on where the level was opened: from the list it returns to the
        // list, and further down, from the home page, it returns home.
        PressBack(game);
        ASSERT_TRUE(game.WaitFor([] { return On("level"); }, 5.0)) << "back from a level picked on the list";
        ASSERT_TRUE(game.WaitUntilTappable(HudPart("btn_back"), 5.0));
        game.Tap(HudPart("btn_back"));
        ASSERT_TRUE(game.WaitFor([] { return On("chapter"); }, 5.0)) << "the HUD's back from the level list";
        game.App().Advance(1.0);
        PressBack(game);
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 5.0)) << "back from the chapter list";

        ASSERT_TRUE(game.TapPlay());
        ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(kLastCompleted + 1); }, 10.0));
        game.App().Advance(1.0);
        PressBack(game);
        ASSERT_TRUE(game.WaitFor([] { return On("main"); }, 5.0)) << "back from a level started on the home page";
        game.App().Advance(1.0);
        game.Screenshot("menus_" + language + "_6_main_again");
    }
    // Consent and progress are not set again and must come from the folder; the language is given
    // anew.
    GameHarness again(folder);
    again.UseLanguage(language);
    ASSERT_TRUE(again.StartGame());
    ASSERT_TRUE(again.WaitFor([] { return On("main"); }, 20.0));
    again.App().Advance(2.0);
    const auto* home = dynamic_cast<const UIMainScreen*>(ScreenManager::Instance()->FindScreen("main"));
    ASSERT_NE(home, nullptr);
    // No level was completed on the walk, so the label must still name 18.
    EXPECT_EQ(home->txtBtnPlay->GetText(), GameplayTexts::Fill("btn_level_num", kLastCompleted + 1));
    again.Screenshot("menus_" + language + "_7_restart");
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuNavigation, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace PTQ
