/*
 * Runs the whole game through its harness and checks what a player finds on the game page, once
 * with no progress and once with the tutorial marked as done. Both tests take the same path:
 * consent, start, a tap on play, a wait until the screen manager names the game page, then three
 * more seconds before the scene is read. The first reads the level, board and wheel from the
 * GameController, the second reads the buttons from the page object.
 */
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/PowerupButtonGameplay.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/ui/ScreenManager.h"
#include "tests/e2e/GameHarness.h"

namespace PTQ {
namespace {

// A first run of the whole game: no progress, so play on the main screen opens the tutorial
// level on the game page.
TEST(GameScreenFirstRun, LandsInTheTutorialLevelOnTheGamePage) {
    GameHarness game;
    game.GiveConsent();
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.TapPlay());
    // A missing ScreenManager counts as "not there yet", so the condition can be polled while the
    // game is still moving between pages.
    ASSERT_TRUE(game.App().RunUntil(
        [] {
            const ScreenManager* screens = ScreenManager::Instance();
            return screens != nullptr && screens->CurrentScreenId() == "game";
        },
        5.0));
    game.App().Advance(3.0);

    const GameController* controller = GameController::Instance();
    ASSERT_NE(controller, nullptr);
    // This has to be an ASSERT: the next line dereferences the optional, and a failed ASSERT
    // leaves the test before that happens.
    ASSERT_TRUE(controller->CurrentActiveLevel().has_value());
    const LevelData* level = controller->CurrentActiveLevel()->Level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GameLevelNumber(), 0) << "the tutorial level";
    EXPECT_FALSE(Preferences::IsTutorialCompleted());
    ASSERT_NE(controller->wordBoardGrid, nullptr);
    EXPECT_FALSE(controller->wordBoardGrid->Cells().empty()) << "the board shows the level";
    ASSERT_NE(controller->letterWheel, nullptr);
    EXPECT_EQ(controller->letterWheel->LetterUIs().size(), 3u);
    game.Screenshot("game_screen_first_run");
}

// After the tutorial the next level opens with the buttons around the wheel, animated in.
TEST(GameScreenFirstRun, AfterTheTutorialTheLevelShowsItsButtons) {
    GameHarness game;
    // The flag is written before the game starts, so both the start and the tap on play already
    // see a finished tutorial.
    Preferences::SetIsTutorialCompleted(true);
    game.GiveConsent();
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.TapPlay());
    ASSERT_TRUE(game.App().RunUntil(
        [] {
            const ScreenManager* screens = ScreenManager::Instance();
            return screens != nullptr && screens->CurrentScreenId() == "game";
        },
        5.0));
    // The buttons' scale is part of their entrance, so it is read after this pause; straight after
    // the page change it could still be on its way to 1.
    game.App().Advance(3.0);

    // The cast gives null for a missing screen and for one of another type, so the ASSERT below
    // covers both.
    const auto* page = dynamic_cast<const UIGameScreen*>(ScreenManager::Instance()->FindScreen("game"));
    ASSERT_NE(page, nullptr);
    for (const PowerupButtonGameplay* button : {page->btnHint, page->btnFireworksPowerup, page->btnBullseyePowerup}) {
        EXPECT_TRUE(button->gameObject().ActiveInHierarchy());
        EXPECT_FLOAT_EQ(button->transform().LocalScale().x, 1.0f);
    }
    EXPECT_TRUE(page->btnShuffle->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(page->btnExtraWords->ActiveInHierarchy());
    EXPECT_FALSE(page->tutorialOverlay->ActiveSelf());
    game.Screenshot("game_screen_level");
}

} // namespace
} // namespace PTQ
