#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/text/CodePoints.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelSaveData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/localization/LocalizationHandler.h"
#include "tests/game/gameplay/GameCanvasLayout.h"
#include "tests/game/gameplay/LetterWheelFixture.h"

namespace PTQ {
namespace {

// The shipped catalogue's controller in a "Game" scene with both boards, the wheel and the
// selected-letters strip, built the way a scene builder builds it: the views are handed to the
// controller before anything wakes. Words are spelled by a finger dragged through the engine's
// input and event system.
class ControllerReceivesSpelledWordTest : public LocalizedWheelFixture {
protected:
    struct Boards {
        bool grid;
        bool list;
    };

    ~ControllerReceivesSpelledWordTest() override { GameEvents::Clear(); }

    void BuildGame(Boards boards = {true, true}) {
        // The language tables belong to the start-up scene; they stay for the game.
        engine::GameObject* localization = &engine::GameObject::FindObjectOfType<
            Tormelin::Localization::LocalizationHandler>()->gameObject();
        engine::SceneManager::DontDestroyOnLoad(*localization);
        engine::SceneManager::Register("Game", [this, boards](engine::Scene&) {
            const engine::UIBuilder canvas = engine::UIBuilder::Root("Game");
            root = &canvas.Object();
            grid = boards.grid ? &GameCanvasLayout::AddBoard<WordBoardGrid>(*root, "WordBoardGrid") : nullptr;
            list = boards.list ? &GameCanvasLayout::AddBoard<WordBoardList>(*root, "WordBoardList") : nullptr;
            display = &SelectedLetters::Create(*root);
            GameCanvasLayout::Place(*display);
            wheel = &LetterWheel::Create(*root, data);
            GameCanvasLayout::Place(*wheel);
            controller = &engine::GameObject::Create("GameController")
                              .AddComponent<GameController>(
                                  *LevelCatalogue::Load(DataDir() / "levels" / "catalogue.json"));
            controller->wordBoardGrid = grid;
            controller->wordBoardList = list;
            controller->letterWheel = wheel;
            controller->selectedLetters = display;
        });
        engine::SceneManager::LoadScene("Game");
        app.RunFrames(2);
        ASSERT_NE(controller, nullptr);
    }

    // A shipped level of the language in force, from the controller's own catalogue, with a
    // fresh progress, on the board and the wheel, the wheel's intro played to its end.
    void Show(int gameLevelNumber) {
        shown = nullptr;
        for (PackInfo& pack : controller->PackInfos()) {
            for (LevelData& levelData : pack.LevelDatas()) {
                if (levelData.GameLevelNumber() == gameLevelNumber) {
                    shown = &levelData;
                    controller->LevelSaveDatas().insert_or_assign(levelData.Id(), LevelSaveData(levelData));
                    controller->StartLevel(controller->ActiveLevelFor(pack, levelData));
                }
            }
        }
        ASSERT_NE(shown, nullptr) << "no level " << gameLevelNumber;
        ASSERT_FALSE(shown->Words().empty());
        Run(2.2);
    }

    // Spells every word of the level shown; the strip shows the letters while the finger is
    // down and the controller holds the word once it is lifted.
    void SpellEveryWord(const std::string& language) {
        for (const WordData& word : shown->Words()) {
            SCOPED_TRACE(word.Word());
            const std::vector<std::size_t> path = PathOf(word.Word());
            ASSERT_EQ(path.size(), word.LetterCount());
            Spell(path, false);
            EXPECT_EQ(ShownLetters(), engine::TextCase::Upper(word.Word(), language));
            EXPECT_NE(controller->LastSelectedWord(), word.Word());
            Release(TileScreen(path.back()));
            EXPECT_EQ(controller->LastSelectedWord(), word.Word());
            Run(0.3);
        }
    }

    // The level is on the board of its type, each word on as many cells as it has letters and
    // none taking taps yet, and its letters are on the wheel.
    void ExpectOnItsBoard(WordBoard& board) {
        EXPECT_EQ(controller->CurrentBoard(), &board);
        for (const WordData& word : shown->Words()) {
            const std::vector<WordBoardCell*> cells = board.GetWordGridCells(word);
            EXPECT_EQ(cells.size(), word.LetterCount()) << word.Word();
            for (const WordBoardCell* cell : cells) {
                EXPECT_FALSE(cell->btn->Interactable()) << word.Word();
            }
        }
        EXPECT_EQ(engine::CodePoints::Length(shown->Letters()), wheel->LetterUIs().size());
    }

    void SpellAGridThenAListLevel(const std::string& language) {
        constexpr int gridLevel = 61;
        constexpr int listLevel = 23;
        Show(gridLevel);
        ASSERT_EQ(shown->LevelType(), LevelData::Type::Grid);
        ExpectOnItsBoard(*grid);
        EXPECT_TRUE(list->Cells().empty());
        SpellEveryWord(language);

        Show(listLevel);
        ASSERT_EQ(shown->LevelType(), LevelData::Type::List);
        ExpectOnItsBoard(*list);
        EXPECT_TRUE(grid->Cells().empty());
        SpellEveryWord(language);
    }

    GameController* controller = nullptr;
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
    LevelData* shown = nullptr;
};

TEST_F(ControllerReceivesSpelledWordTest, EnglishBoardWords) {
    UseLanguage(LanguageType::English);
    BuildGame();
    SpellAGridThenAListLevel("en");
}

TEST_F(ControllerReceivesSpelledWordTest, RussianBoardWords) {
    UseLanguage(LanguageType::Russian);
    BuildGame();
    ASSERT_EQ(controller->PackInfos().at(5).LevelDatas().front().Language(), "ru");
    SpellAGridThenAListLevel("ru");
}

TEST_F(ControllerReceivesSpelledWordTest, OnCreationTheListBoardIsCurrentWhenTheSceneHasOne) {
    const struct {
        bool grid, list;
        const char* current;
    } cases[] = {{true, true, "WordBoardList"}, {true, false, "WordBoardGrid"}, {false, true, "WordBoardList"},
                 {false, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << ", list " << c.list);
        BuildGame({c.grid, c.list});
        WordBoard* current = controller->CurrentBoard();
        if (c.current == nullptr) {
            EXPECT_EQ(current, nullptr);
        } else {
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(current->gameObject().Name(), c.current);
            // Initialised: the pools are there before the first level.
            EXPECT_NE(current->gameObject().FindChild("pool_container"), nullptr);
        }
        EXPECT_NE(wheel->gameObject().FindChild("pool_container"), nullptr);
        ASSERT_TRUE(wheel->isLevelFinished);
        ASSERT_TRUE(wheel->isPlayerSelectingHint);
        EXPECT_FALSE(wheel->isLevelFinished());
        EXPECT_FALSE(wheel->isPlayerSelectingHint());
    }
}

TEST_F(ControllerReceivesSpelledWordTest, ALevelWithoutItsBoardStillReachesTheWheel) {
    BuildGame({false, true});
    engine::LogCapture log;
    Show(61);
    EXPECT_TRUE(log.Contains("[GameController] No grid board in the scene for level en_0061"));
    EXPECT_EQ(controller->CurrentBoard(), nullptr);
    EXPECT_TRUE(list->Cells().empty());
    const std::vector<std::size_t> path = PathOf(shown->Words().front().Word());
    Spell(path, false);
    Release(TileScreen(path.back()));
    EXPECT_EQ(controller->LastSelectedWord(), shown->Words().front().Word());
}

TEST_F(ControllerReceivesSpelledWordTest, AWheelThatOutlivesTheControllerSpellsOnAlone) {
    BuildGame();
    Show(23);
    // The level belongs to the controller's catalogue and goes with it.
    const std::string word = shown->Words().front().Word();
    engine::GameObject::Destroy(controller->gameObject());
    app.RunFrames(1);
    EXPECT_TRUE(wheel->OnWordSelected.Empty());
    EXPECT_TRUE(wheel->OnSelectedLettersUpdated.Empty());
    EXPECT_FALSE(wheel->isLevelFinished());
    EXPECT_FALSE(wheel->isPlayerSelectingHint());

    const std::vector<std::size_t> path = PathOf(word);
    Spell(path, false);
    EXPECT_EQ(wheel->GetSelectedWord(), word);
    Release(TileScreen(path.back()));
    EXPECT_TRUE(wheel->SelectedLetterUIs().empty());
}

TEST_F(ControllerReceivesSpelledWordTest, AnotherSceneTearsTheViewsDownBeforeTheController) {
    BuildGame();
    Show(23);
    const engine::LifetimeToken controllerLife = controller->Token();
    engine::SceneManager::Register("Next", [](engine::Scene& scene) { scene.CreateObject("Next"); });
    engine::SceneManager::LoadScene("Next");
    app.RunFrames(2);
    EXPECT_FALSE(controllerLife.Alive());
}

} // namespace
} // namespace PTQ
