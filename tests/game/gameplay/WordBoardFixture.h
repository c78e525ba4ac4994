#pragma once
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TestApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/WordBoardCell.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/LevelOnItsOwn.h"

namespace PTQ {

inline std::filesystem::path BoardDataDir() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

// The shipped level files of a language, chapter by chapter, each with its type and board size.
struct ShippedLevel {
    std::filesystem::path file;
    int chapter = 0;
    int type = 0;
    int cells = 0;
};
inline std::vector<ShippedLevel> ShippedLevels(const std::string& language) {
    std::vector<ShippedLevel> levels;
    const std::filesystem::path folder = BoardDataDir() / "levels" / language;
    std::vector<std::filesystem::path> files;
    for (const auto& chapter : std::filesystem::directory_iterator(folder)) {
        if (chapter.is_directory() && chapter.path().filename().string().starts_with("chapter_")) {
            for (const auto& file : std::filesystem::directory_iterator(chapter.path())) {
                files.push_back(file.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
        if (level.is_discarded()) {
            continue;
        }
        levels.push_back({file, std::stoi(file.parent_path().filename().string().substr(8)), level.value("type", 0),
                          level.value("rowCount", 0) * level.value("colCount", 0)});
    }
    return levels;
}
// The grid level of the language with the most board positions.
inline std::filesystem::path LargestGridLevel(const std::string& language) {
    ShippedLevel largest;
    for (const ShippedLevel& level : ShippedLevels(language)) {
        if (level.type == 0 && level.cells > largest.cells) {
            largest = level;
        }
    }
    return largest.file;
}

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
    WordBoardFixture() {
        engine::TweenRunner::Install(app);
        if (auto theme = engine::Theme::Load(BoardDataDir() / "config" / "theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        Preferences::SetIsTutorialCompleted(true);
        controller = &engine::GameObject::Create("GameController")
                          .AddComponent<GameController>(*LevelCatalogue::Load(BoardDataDir() / "levels" / "catalogue.json"));
        controller->SetLastCompletedLevelNumber(4);
        controller->SetCoins(100);
    }
    ~WordBoardFixture() override {
        GameConstants::isChallengeModeActive = false;
        GameConstants::challengeLevelCoins = 0;
        GameEvents::Clear();
    }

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
    LevelData& GridLevel(int rows, int cols, const std::vector<GridWord>& words, const std::string& language = "en") {
        nlohmann::json level = {{"id", language + "_0005"}, {"type", 0}, {"letters", "abc"},
                                {"rowCount", rows}, {"colCount", cols}, {"words", nlohmann::json::array()}};
        for (const GridWord& word : words) {
            level["words"].push_back({{"word", word.word}, {"awardCoins", !word.coins.empty()},
                                      {"vertical", word.vertical}, {"rowIndex", word.row}, {"colIndex", word.col},
                                      {"coinIndices", word.coins}});
        }
        return Adopt(LevelData(level.dump(), language));
    }
    LevelData& ListLevel(const std::vector<std::string>& words, const std::string& coinWord = "",
                         const std::string& language = "en") {
        nlohmann::json level = {{"id", language + "_0005"}, {"type", 1}, {"letters", "abc"},
                                {"rowCount", 0}, {"colCount", 0}, {"words", nlohmann::json::array()}};
        for (const std::string& word : words) {
            level["words"].push_back({{"word", word}, {"awardCoins", word == coinWord}});
        }
        return Adopt(LevelData(level.dump(), language));
    }
    LevelData& Adopt(LevelData level) {
        level.SetGameLevelNumber(5);
        levelData = std::move(level);
        progress = LevelSaveData(levelData);
        return levelData;
    }
    ActiveLevel InPlay() { return source.InPlay(); }
    const WordData& Word(const std::string& text) const { return *levelData.GetLevelWordData(text); }

    static std::vector<WordBoardCell::State> States(const std::vector<WordBoardCell*>& cells) {
        std::vector<WordBoardCell::State> states;
        for (const WordBoardCell* cell : cells) {
            states.push_back(cell->CurrentState);
        }
        return states;
    }

    TempSettingsStore store;
    engine::TestApp app;
    GameController* controller = nullptr;
    LevelData levelData{"{}"};
    LevelSaveData progress;
    LevelOnItsOwn source{levelData, &progress};
};

} // namespace PTQ
