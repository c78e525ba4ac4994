#pragma once
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TestApp.h"
#include "engine/core/Vector2.h"
#include "game/core/ActiveLevel.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/gameplay/WordBoardCell.h"
#include "tests/TestDataDir.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/LevelOnItsOwn.h"

namespace PTQ {

class GameController;

// The shipped level files of a language, chapter by chapter, each with its type and board size.
struct ShippedLevel {
    std::filesystem::path file;
    int chapter = 0;
    int type = 0;
    int cells = 0;
};
std::vector<ShippedLevel> ShippedLevels(const std::string& language);
// The grid level of the language with the most board positions.
std::filesystem::path LargestGridLevel(const std::string& language);

// One grid word of a level file: text, direction, first cell and coin letters.
struct GridWord {
    std::string word;
    bool vertical;
    int row;
    int col;
    std::vector<int> coins = {};
};

// A board on a virtual clock with the shipped catalogue's gameplay controller (which pays the
// coins) and a level of our own in play: its data and a fresh progress record.
class WordBoardFixture : public ::testing::Test {
protected:
    WordBoardFixture();
    ~WordBoardFixture() override;

    template <typename Board>
    Board& MakeBoard(engine::Vec2 size) {
        engine::GameObject& object = engine::GameObject::Create("Board");
        object.transform().SetSizeDelta(size);
        Board& board = object.AddComponent<Board>();
        board.animateInCells = false;
        board.Initialize();
        return board;
    }

    // A level numbered 5 (after the last completed, so not a replay) in the given language.
    LevelData& GridLevel(int rows, int cols, const std::vector<GridWord>& words, const std::string& language = "en");
    LevelData& ListLevel(const std::vector<std::string>& words, const std::string& coinWord = "",
                         const std::string& language = "en");
    LevelData& Adopt(LevelData level);
    ActiveLevel InPlay() { return source.InPlay(); }
    const WordData& Word(const std::string& text) const { return *levelData.GetLevelWordData(text); }

    static std::vector<WordBoardCell::State> States(const std::vector<WordBoardCell*>& cells);

    TempSettingsStore store;
    engine::TestApp app;
    GameController* controller = nullptr;
    LevelData levelData{"{}"};
    LevelSaveData progress;
    LevelOnItsOwn source{levelData, &progress};
};

} // namespace PTQ
