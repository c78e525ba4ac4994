/*
 * Supplies board tests with levels from two sources: the files on disk, listed and measured by
 * ShippedLevels, and small levels written as JSON in memory. GridLevel and ListLevel send their
 * JSON text through LevelData's own parsing and then through Adopt, which numbers the level and
 * starts a fresh progress record. The constructor prepares tweens, theme, preferences and a
 * controller with known coins, and the destructor resets the global state a test may have changed.
 */
#include "tests/game/gameplay/WordBoardFixture.h"
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/anim/TweenRunner.h"
#include "engine/ui/Theme.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "tests/TestDataDir.h"

namespace PTQ {

std::vector<ShippedLevel> ShippedLevels(const std::string& language) {
    std::vector<ShippedLevel> levels;
    const std::filesystem::path folder = DataDir() / "levels" / language;
    std::vector<std::filesystem::path> files;
    for (const auto& chapter : std::filesystem::directory_iterator(folder)) {
        // Other entries in the language folder are skipped, and the number parsing below relies on
        // this prefix.
        if (chapter.is_directory() && chapter.path().filename().string().starts_with("chapter_")) {
            for (const auto& file : std::filesystem::directory_iterator(chapter.path())) {
                files.push_back(file.path());
            }
        }
    }
    // Directory iteration has no guaranteed order; sorting makes "the first level" the same on
    // every machine.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        // The last argument turns off parse exceptions, so malformed JSON comes back as a
        // discarded value and its file is skipped.
        const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
        if (level.is_discarded()) {
            continue;
        }
        // "chapter_" is eight characters long, so "chapter_05" leaves "05" and gives 5. Missing
        // fields count as 0, which leaves a level without rows or columns with 0 cells.
        levels.push_back({file, std::stoi(file.parent_path().filename().string().substr(8)), level.value("type", 0),
                          level.value("rowCount", 0) * level.value("colCount", 0)});
    }
    return levels;
}

std::filesystem::path LargestGridLevel(const std::string& language) {
    ShippedLevel largest;
    for (const ShippedLevel& level : ShippedLevels(language)) {
        // The strict comparison keeps the earliest of equally large levels. As the search starts
        // from 0 cells, a language without a sized grid gives an empty path.
        if (level.type == 0 && level.cells > largest.cells) {
            largest = level;
        }
    }
    return largest.file;
}

WordBoardFixture::WordBoardFixture() {
    engine::TweenRunner::Install(app);
    // If the theme cannot be loaded, the one already active stays in use.
    if (auto theme = engine::Theme::Load(DataDir() / "config" / "theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    Preferences::SetIsTutorialCompleted(true);
    controller = &engine::GameObject::Create("GameController")
                      .AddComponent<GameController>(*LevelCatalogue::Load(DataDir() / "levels" / "catalogue.json"));
    // Adopt numbers its level 5, so with 4 completed it counts as new and its coins can be earned.
    controller->SetLastCompletedLevelNumber(4);
    // The balance that tests count from: one coin earned reads 101.
    controller->SetCoins(100);
}

// These are globals that outlive the fixture. Without the reset, challenge mode, its coins or a
// test's event listeners would carry over into the next test.
WordBoardFixture::~WordBoardFixture() {
    GameConstants::isChallengeModeActive = false;
    GameConstants::challengeLevelCoins = 0;
    GameEvents::Clear();
}

LevelData& WordBoardFixture::GridLevel(int rows, int cols, const std::vector<GridWord>& words,
                                       const std::string& language) {
    nlohmann::json level = {{"id", language + "_0005"}, {"type", 0}, {"letters", "abc"},
                            {"rowCount", rows}, {"colCount", cols}, {"words", nlohmann::json::array()}};
    for (const GridWord& word : words) {
        // A word awards coins exactly when coin positions were listed for it.
        level["words"].push_back({{"word", word.word}, {"awardCoins", !word.coins.empty()},
                                  {"vertical", word.vertical}, {"rowIndex", word.row}, {"colIndex", word.col},
                                  {"coinIndices", word.coins}});
    }
    return Adopt(LevelData(level.dump(), language));
}

LevelData& WordBoardFixture::ListLevel(const std::vector<std::string>& words, const std::string& coinWord,
                                       const std::string& language) {
    nlohmann::json level = {{"id", language + "_0005"}, {"type", 1}, {"letters", "abc"},
                            {"rowCount", 0}, {"colCount", 0}, {"words", nlohmann::json::array()}};
    for (const std::string& word : words) {
        level["words"].push_back({{"word", word}, {"awardCoins", word == coinWord}});
    }
    return Adopt(LevelData(level.dump(), language));
}

LevelData& WordBoardFixture::Adopt(LevelData level) {
    level.SetGameLevelNumber(5);
    // The level and the progress are assigned into the existing members because source was built
    // on those two objects, so InPlay then hands out the new level.
    levelData = std::move(level);
    progress = LevelSaveData(levelData);
    return levelData;
}

// The states keep the order of the cells, so a word's result reads letter by letter. The pointers
// must not be null.
std::vector<WordBoardCell::State> WordBoardFixture::States(const std::vector<WordBoardCell*>& cells) {
    std::vector<WordBoardCell::State> states;
    for (const WordBoardCell* cell : cells) {
        states.push_back(cell->CurrentState);
    }
    return states;
}

} // namespace PTQ
