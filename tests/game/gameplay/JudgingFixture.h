#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json_fwd.hpp>
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/PackInfo.h"
#include "game/sound/SoundType.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/WordBoardFixture.h"

namespace Tormelin::Localization {
class LocalizationCollection;
}

namespace PTQ {

// A catalogue of one tutorial level whose English word list is the tests' own.
class JudgingCatalogue {
public:
    // No dictionary: the language has no word list.
    explicit JudgingCatalogue(const std::optional<std::string>& dictionary);
    ~JudgingCatalogue();
    LevelCatalogue Load() const { return *LevelCatalogue::Load(root / "catalogue.json"); }

private:
    static std::filesystem::path MakeFolder();
    void Write(const std::string& relative, const std::string& text);

    std::filesystem::path root;
};

// What the hub carried, in order: toasts, run breaks, score animations, praise, analytics.
struct JudgingRecorder {
    engine::Lifetime life;
    std::vector<std::string> toasts;
    std::vector<std::string> analytics;
    std::vector<std::pair<int, int>> scoreChanges;
    std::vector<int> praise;
    std::vector<int> streakValues;
    int breaks = 0;
    int streakEffects = 0;
    int extraWordUnlocks = 0;
    engine::LifetimeToken Token() const { return life.Token(); }

    JudgingRecorder();
    void OnToast(const std::string& text) { toasts.push_back(text); }
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters);
    void OnScore(int from, int to, GameEvents::Rectangle, const std::function<void(int, bool)>&) {
        scoreChanges.emplace_back(from, to);
    }
    void OnPraise(int streak) { praise.push_back(streak); }
    void OnBreak() { ++breaks; }
    void OnStreakValue(int value) { streakValues.push_back(value); }
    void OnStreakEffect() { ++streakEffects; }
    void OnExtraWordUnlocked() { ++extraWordUnlocks; }
};

// The gameplay controller with both boards, the selected-letters strip, the bonus-word panel,
// the flight pools, sound and the language tables, on a virtual clock of 1/60 s frames. The
// word list holds short words (ten, toe), bonus words (stone, notes, onset) and the board
// words of the grid below.
//
//   col  0 1 2 3 4 5        east  across, row 3 from col 2 (a coin on its last letter)
//   row0 t o n e . .        note  down, col 2 from row 0
//   row1 . . o . . .        tone  across, row 0 from col 0 (coins on its first and last letters)
//   row2 . . t . . .
//   row3 . . e a s t
class JudgingFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    static constexpr const char* kWords = "ten\ntoe\nstone\nnotes\nonset\ntone\nnote\neast\n";

    // No dictionary: the language has no word list. No flying letters: the scene has no template.
    explicit JudgingFixture(std::optional<std::string> dictionary = kWords, bool flyingLetters = true);
    ~JudgingFixture() override;

    static engine::Template LabelTemplate(std::string name);
    // The word list is read on a real thread, so this waits on the wall clock.
    void WaitForDictionary();

    // The grid drawn above, numbered 5 (after the last completed level, so not a replay).
    void PlayGrid();
    void PlayList(const std::vector<std::string>& words);
    static nlohmann::json GridJson(const std::vector<GridWord>& words, int rows, int cols);
    // The level takes the tutorial chapter's place in the catalogue, with a fresh progress.
    void Play(const nlohmann::json& level);
    static std::vector<WordBoardCell::State> States(const std::vector<WordBoardCell*>& cells);
    PackInfo& Chapter() const { return controller->PackInfos().front(); }
    LevelData& Level() const { return Chapter().LevelDatas().front(); }
    // Gone once the level is completed.
    LevelSaveData& Progress() const { return controller->LevelSaveDatas().at(Level().Id()); }
    const WordData& Word(const std::string& text) const { return *Level().GetLevelWordData(text); }

    void Form(const std::string& word) { controller->OnWordSelected(word); }
    void Run(double seconds) { app.RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    int Plays(SoundType type) const;
    bool Found(const std::string& word) const;
    // A row of the progress's grid: letters, '_' for an empty cell, '.' for no cell.
    std::string Row(int row) const;

    TempSettingsStore store;
    JudgingCatalogue catalogue;
    engine::TestApp app{kFrame};
    std::shared_ptr<engine::SilentAudioBackend> audio;
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables;
    JudgingRecorder hub;
    GameController* controller = nullptr;
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
    SelectedLetters* display = nullptr;
    ExtraWords* panel = nullptr;
};

} // namespace PTQ
