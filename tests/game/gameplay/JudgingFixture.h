#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/anim/TweenRunner.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TestApp.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/sound/SoundCatalogue.h"
#include "game/sound/SoundHandler.h"
#include "game/gameplay/ExtraWords.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "game/gameplay/WordCase.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/WordBoardFixture.h"

namespace PTQ {

// A catalogue of one tutorial level whose English word list is the tests' own.
class JudgingCatalogue {
public:
    // No dictionary: the language has no word list.
    explicit JudgingCatalogue(const std::optional<std::string>& dictionary) : root(MakeFolder()) {
        const nlohmann::json level = {{"id", "en_0000"}, {"type", 1}, {"letters", "ab"}, {"rowCount", 0},
                                      {"colCount", 0}, {"words", {{{"word", "ab"}, {"awardCoins", false}}}}};
        Write("en/chapter_00/level_0000.json", level.dump());
        Write("en/levels.json", nlohmann::json{{"chapters", {{"chapter_00/level_0000.json"}}}}.dump());
        Write("en/challenge.json", level.dump());
        Write("en/challenges.json", nlohmann::json{{"chapters", {{"challenge.json"}}}}.dump());
        if (dictionary) {
            Write("en.txt", *dictionary);
        }
        const nlohmann::json catalogue = {
            {"chapters", {{{"packName", "Tutorial"}, {"names", {{"en", "Tutorial"}}}}}},
            {"challengePack", {{"packName", "Challenge"}, {"names", {{"en", "Challenge"}}}}},
            {"languages",
             {{{"language", "en"}, {"levels", "en/levels.json"}, {"challenges", "en/challenges.json"},
               {"dictionary", "en.txt"}}}}};
        Write("catalogue.json", catalogue.dump());
    }
    ~JudgingCatalogue() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    LevelCatalogue Load() const { return *LevelCatalogue::Load(root / "catalogue.json"); }

private:
    static std::filesystem::path MakeFolder() {
        static int counter = 0;
        return std::filesystem::temp_directory_path() / fmt::format("glyphstead-judging-{}-{}", ::getpid(), counter++);
    }
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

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

    JudgingRecorder() {
        GameEvents::OnShowToast.Add(this, &JudgingRecorder::OnToast);
        GameEvents::OnLogAnalyticsDictEvent.Add(this, &JudgingRecorder::OnAnalytics);
        GameEvents::OnStreakChanged.Add(this, &JudgingRecorder::OnScore);
        GameEvents::OnShowCongratulatoryText.Add(this, &JudgingRecorder::OnPraise);
        GameEvents::OnStreakBroken.Add(this, &JudgingRecorder::OnBreak);
        GameEvents::OnStreakValueUpdated.Add(this, &JudgingRecorder::OnStreakValue);
        GameEvents::OnShowingStreakEffect.Add(this, &JudgingRecorder::OnStreakEffect);
        GameEvents::OnExtraWordUnlocked.Add(this, &JudgingRecorder::OnExtraWordUnlocked);
    }
    void OnToast(const std::string& text) { toasts.push_back(text); }
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        std::string line = name;
        for (const auto& [key, value] : parameters) {
            line += " " + key + "=" + value;
        }
        analytics.push_back(line);
    }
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
    static constexpr double frame = 1.0 / 60.0;

    static constexpr const char* words = "ten\ntoe\nstone\nnotes\nonset\ntone\nnote\neast\n";

    // No dictionary: the language has no word list. No flying letters: the scene has no template.
    explicit JudgingFixture(std::optional<std::string> dictionary = words, bool flyingLetters = true)
        : catalogue(dictionary) {
        engine::TweenRunner::Install(app);
        if (auto theme = engine::Theme::Load(BoardDataDir() / "config" / "theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        Preferences::SetIsTutorialCompleted(true);
        if (const auto sounds = SoundCatalogue::Load(BoardDataDir() / "config" / "sounds.json")) {
            engine::GameObject::Create("Sound").AddComponent<SoundHandler>(audio, *sounds);
        }
        engine::GameObject::Create("Localization").AddComponent<Tormelin::Localization::LocalizationHandler>(tables);
        tables->ChangeLanguage(Tormelin::Localization::LanguageType::English);

        engine::GameObject& root = engine::GameObject::Create("Game");
        grid = &MakeBoard<WordBoardGrid>(root, "WordBoardGrid");
        list = &MakeBoard<WordBoardList>(root, "WordBoardList");
        display = &SelectedLetters::Create(root);
        panel = &root.CreateChild("ExtraWords").AddComponent<ExtraWords>();
        panel->extraWordsText = &panel->gameObject().CreateChild("Count").AddComponent<engine::Text>();

        engine::GameObject& object = engine::GameObject::Create("GameController");
        object.SetActive(false);
        controller = &object.AddComponent<GameController>(catalogue.Load());
        controller->wordBoardGrid = grid;
        controller->wordBoardList = list;
        controller->selectedLetters = display;
        controller->extraWords = panel;
        if (flyingLetters) {
            controller->flyingLetterPrefab = LabelTemplate("FlyingLetter");
        }
        controller->extraWordPrefab = LabelTemplate("ExtraWord");
        object.SetActive(true);
        controller->SetLastCompletedLevelNumber(4);
        if (dictionary) {
            WaitForDictionary();
        }
    }
    ~JudgingFixture() override {
        GameConstants::isChallengeModeActive = false;
        GameConstants::isReplayingLevel = false;
        GameConstants::isPowerupActive = false;
        GameConstants::isTutorialPaused = false;
        GameConstants::tutorialWordFoundCounter = 0;
        GameEvents::Clear();
    }

    static engine::Template LabelTemplate(std::string name) {
        return engine::Template(std::move(name), [](engine::GameObject& label) { label.AddComponent<engine::Text>(); });
    }
    template <typename Board>
    Board& MakeBoard(engine::GameObject& root, const std::string& name) {
        engine::GameObject& object = root.CreateChild(name);
        object.transform().SetSizeDelta({1000, 800});
        Board& board = object.AddComponent<Board>();
        board.animateInCells = false;
        return board;
    }
    // The word list is read on a real thread, so this waits on the wall clock.
    void WaitForDictionary() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!controller->IsDictionaryLoaded() && std::chrono::steady_clock::now() < deadline) {
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(controller->IsDictionaryLoaded());
    }

    // The grid drawn above, numbered 5 (after the last completed level, so not a replay).
    void PlayGrid() {
        Play(GridJson({{"east", false, 3, 2, {3}}, {"note", true, 0, 2}, {"tone", false, 0, 0, {0, 3}}}, 4, 6));
    }
    void PlayList(const std::vector<std::string>& words) {
        nlohmann::json level = {{"id", "en_0005"}, {"type", 1}, {"letters", "tonesa"}, {"rowCount", 0},
                                {"colCount", 0}, {"words", nlohmann::json::array()}};
        for (const std::string& word : words) {
            level["words"].push_back({{"word", word}, {"awardCoins", false}});
        }
        Play(level);
    }
    static nlohmann::json GridJson(const std::vector<GridWord>& words, int rows, int cols) {
        nlohmann::json level = {{"id", "en_0005"}, {"type", 0}, {"letters", "tonesa"}, {"rowCount", rows},
                                {"colCount", cols}, {"words", nlohmann::json::array()}};
        for (const GridWord& word : words) {
            level["words"].push_back({{"word", word.word}, {"awardCoins", !word.coins.empty()},
                                      {"vertical", word.vertical}, {"rowIndex", word.row}, {"colIndex", word.col},
                                      {"coinIndices", word.coins}});
        }
        return level;
    }
    // The level takes the tutorial chapter's place in the catalogue, with a fresh progress.
    void Play(const nlohmann::json& level) {
        std::vector<LevelData> levels;
        levels.emplace_back(level.dump(), "en").SetGameLevelNumber(5);
        Chapter().SetLevelDatas(std::move(levels));
        controller->LevelSaveDatas().insert_or_assign(Level().Id(), LevelSaveData(Level()));
        controller->StartLevel(controller->ActiveLevelFor(Chapter(), Level()));
        app.RunFrames(1);
        // Only what the words raise.
        hub.analytics.clear();
    }
    static std::vector<WordBoardCell::State> States(const std::vector<WordBoardCell*>& cells) {
        std::vector<WordBoardCell::State> states;
        for (const WordBoardCell* cell : cells) {
            states.push_back(cell->CurrentState);
        }
        return states;
    }
    PackInfo& Chapter() const { return controller->PackInfos().front(); }
    LevelData& Level() const { return Chapter().LevelDatas().front(); }
    // Gone once the level is completed.
    LevelSaveData& Progress() const { return controller->LevelSaveDatas().at(Level().Id()); }
    const WordData& Word(const std::string& text) const { return *Level().GetLevelWordData(text); }

    void Form(const std::string& word) { controller->OnWordSelected(word); }
    void Run(double seconds) { app.RunFrames(static_cast<int>(seconds / frame + 0.5)); }
    int Plays(SoundType type) const { return audio->PlayCount(SoundHandler::GetClip(type, 0).value_or("")); }
    bool Found(const std::string& word) const {
        const std::vector<std::string>& found = Progress().foundWords;
        return std::find(found.begin(), found.end(), word) != found.end();
    }
    std::string Row(int row) const {
        std::string text;
        for (const char32_t c : Progress().Characters().at(static_cast<std::size_t>(row))) {
            text += c == LevelSaveData::NoCell ? '.' : c == LevelSaveData::EmptyCell ? '_' : static_cast<char>(c);
        }
        return text;
    }

    TempSettingsStore store;
    JudgingCatalogue catalogue;
    engine::TestApp app{frame};
    std::shared_ptr<engine::SilentAudioBackend> audio =
        std::make_shared<engine::SilentAudioBackend>(BoardDataDir() / "sounds");
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables =
        Tormelin::Localization::LocalizationCollection::Load(BoardDataDir() / "localization");
    JudgingRecorder hub;
    GameController* controller = nullptr;
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
    SelectedLetters* display = nullptr;
    ExtraWords* panel = nullptr;
};

} // namespace PTQ
