#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <fmt/format.h>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Rectangle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LetterUI.h"
#include "game/gameplay/LetterWheel.h"
#include "game/core/ActiveLevel.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/PackInfo.h"
#include "game/gameplay/WordBoard.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/ui/ToastManager.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/ShippedGame.h"

namespace PTQ {
namespace {

// An object's box on the page, in design units.
engine::Rect DesignBox(const engine::GameObject& object) {
    const engine::RectTransform& rect = object.transform();
    const engine::Rect box = rect.GetRect();
    const engine::Vec2 low = rect.LocalToDesign({box.x, box.y});
    const engine::Vec2 high = rect.LocalToDesign({box.x + box.width, box.y + box.height});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

// Sets the level up on the page in play, whatever its chapter's art: only the layout matters here.
bool SetUpOnThePage(GameController& controller, int number) {
    for (PackInfo& pack : controller.PackInfos()) {
        for (LevelData& level : pack.LevelDatas()) {
            if (level.GameLevelNumber() == number) {
                controller.LevelSaveDatas().try_emplace(level.Id(), level);
                controller.StartLevel(controller.ActiveLevelFor(pack, level));
                return true;
            }
        }
    }
    return false;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A toast on the game page leaves every cell of the board and every letter of the wheel in
// sight, on the biggest boards and wheels of both board types.
TEST(ToastOnTheGamePage, CoversNoBoardCellAndNoWheelLetter) {
    GameHarness game;
    Preferences::SetIsTutorialCompleted(true);
    game.GiveConsent();
    ASSERT_TRUE(game.StartGame());
    ASSERT_TRUE(game.TapPlay());
    ASSERT_TRUE(game.WaitFor([] { return ShippedGame::LevelOnGamePage(1); }, 10.0));
    GameController& controller = ShippedGame::Controller();
    const engine::GameObject& strip = engine::GameObject::FindObjectOfType<ToastManager>()->msgCG->gameObject();
    // Grids and lists with the most rows for each letter count of the English levels.
    for (const int number : {1, 20, 23, 98, 137, 154, 303, 393, 482}) {
        SCOPED_TRACE(fmt::format("level {}", number));
        ASSERT_TRUE(SetUpOnThePage(controller, number));
        game.App().Advance(2.0);
        GameEvents::ShowToast("A word shown over the game page");
        game.App().Advance(0.5);
        game.Screenshot(fmt::format("toast_on_level_{}", number));
        const engine::Rect toast = DesignBox(strip);
        WordBoard* board = controller.CurrentBoard();
        ASSERT_NE(board, nullptr);
        for (const WordData& word : controller.CurrentActiveLevel()->Level()->Words()) {
            for (const WordBoardCell* cell : board->GetWordGridCells(word)) {
                EXPECT_FALSE(Overlap(toast, DesignBox(cell->gameObject()))) << "a cell of " << word.Word() << " is covered";
            }
        }
        for (const LetterUI* tile : controller.letterWheel->LetterUIs()) {
            EXPECT_FALSE(Overlap(toast, DesignBox(tile->gameObject()))) << "a wheel letter is covered";
        }
    }
}

} // namespace
} // namespace PTQ
