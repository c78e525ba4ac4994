#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/CatalogueFolder.h"

namespace PTQ {

// What the controller tells the rest of the game through the event hub.
struct PowerupHubRecorder {
    engine::Lifetime lifetime;
    engine::LifetimeToken Token() const { return lifetime.Token(); }

    int refreshes = 0;
    std::vector<bool> gameplayButtons;
    std::vector<bool> hudInteractable;
    std::vector<bool> gridHighlight;
    std::vector<bool> giftShown;
    std::vector<bool> challengeTimerPaused;
    std::vector<std::string> analytics;

    void OnRefresh() { ++refreshes; }
    void OnGameplayButtons(bool enable, bool) { gameplayButtons.push_back(enable); }
    void OnHud(const GameEvents::Keys&, bool interactable) { hudInteractable.push_back(interactable); }
    void OnHighlight(bool on) { gridHighlight.push_back(on); }
    void OnGift(bool shown) { giftShown.push_back(shown); }
    void OnChallengeTimer(bool paused) { challengeTimerPaused.push_back(paused); }
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters) {
        analytics.push_back(name + ":" + (parameters.Contains("level_num") ? parameters.At("level_num") : ""));
    }

    void Listen() {
        GameEvents::OnRefreshPowerups.Add(this, &PowerupHubRecorder::OnRefresh);
        GameEvents::OnChangeInteractionGameplay.Add(this, &PowerupHubRecorder::OnGameplayButtons);
        GameEvents::OnButtonInteractionChanged.Add(this, &PowerupHubRecorder::OnHud);
        GameEvents::OnHighlightGrid.Add(this, &PowerupHubRecorder::OnHighlight);
        GameEvents::OnShowLetterRevealFeature.Add(this, &PowerupHubRecorder::OnGift);
        GameEvents::OnPauseChallengeTimer.Add(this, &PowerupHubRecorder::OnChallengeTimer);
        GameEvents::OnLogAnalyticsDictEvent.Add(this, &PowerupHubRecorder::OnAnalytics);
    }
};

// One grid word: text, direction and first cell.
struct PlacedWord {
    std::string word;
    bool vertical;
    int row;
    int col;
};

// A "Game" scene with both boards, the remote configuration (shipped defaults with the given
// values on top) and a controller; the level in play is one of the test's own, numbered 5.
class PowerupFixture : public ::testing::Test {
protected:
    PowerupFixture() {
        engine::TweenRunner::Install(app);
        engine::Random::Seed(11);
        Preferences::SetIsTutorialCompleted(true);
        GameConstants::IsInternetConnected = true;
        GameConstants::isPowerupActive = false;
    }
    ~PowerupFixture() override {
        GameConstants::isPowerupActive = false;
        GameConstants::isChallengeModeActive = false;
        GameConstants::ChallengeRewardedVideoStarted = false;
        GameConstants::IsInternetConnected = false;
        GameEvents::Clear();
    }

    void Build(const nlohmann::json& remote = nlohmann::json::object()) {
        std::ifstream shipped(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/remote_defaults.json");
        nlohmann::ordered_json defaults = nlohmann::ordered_json::parse(shipped);
        defaults["letter_reveal_feature"] = {{"unlockLevel", 1}, {"countPerLevel", 2}, {"incorrectWordNum", 3}};
        defaults["level_diff_tag_data"] = {{"data", nlohmann::json::array()}};
        defaults["letter_reveal_experiment"] = true;
        for (const auto& [key, value] : remote.items()) {
            defaults[key] = value;
        }
        const std::filesystem::path file = folder.Root() / "remote_defaults.json";
        std::ofstream(file) << defaults.dump();

        engine::SceneManager::Register("Game", [this, file](engine::Scene&) {
            engine::GameObject::Create("RemoteConfig").AddComponent<RemoteConfigInitialize>(file);
            grid = &Board<WordBoardGrid>("WordBoardGrid");
            list = &Board<WordBoardList>("WordBoardList");
            controller = &engine::GameObject::Create("GameController").AddComponent<GameController>(folder.Load());
            controller->wordBoardGrid = grid;
            controller->wordBoardList = list;
            controller->fireworkParticlePrefab = engine::Template("Rocket", [](engine::GameObject&) {});
        });
        engine::SceneManager::LoadScene("Game");
        app.RunFrames(2);
        hub.Listen();
    }

    template <typename B>
    B& Board(const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetSizeDelta({1000, 800});
        B& board = object.AddComponent<B>();
        board.animateInCells = false;
        return board;
    }

    LevelData& GridLevel(int rows, int cols, const std::vector<PlacedWord>& words) {
        nlohmann::json level = {{"id", "en_0005"}, {"type", 0}, {"letters", "abc"}, {"rowCount", rows},
                                {"colCount", cols}, {"words", nlohmann::json::array()}};
        for (const PlacedWord& word : words) {
            level["words"].push_back({{"word", word.word}, {"awardCoins", false}, {"vertical", word.vertical},
                                      {"rowIndex", word.row}, {"colIndex", word.col}, {"coinIndices", {}}});
        }
        return Adopt(LevelData(level.dump(), "en"));
    }
    LevelData& ListLevel(const std::vector<std::string>& words) {
        nlohmann::json level = {{"id", "en_0005"}, {"type", 1}, {"letters", "abc"}, {"rowCount", 0}, {"colCount", 0},
                                {"words", nlohmann::json::array()}};
        for (const std::string& word : words) {
            level["words"].push_back({{"word", word}, {"awardCoins", false}});
        }
        return Adopt(LevelData(level.dump(), "en"));
    }
    // The level takes the place of the second chapter's levels, with the given progress or a
    // fresh one.
    LevelData& Adopt(LevelData level, std::optional<LevelSaveData> saved = std::nullopt) {
        level.SetGameLevelNumber(5);
        level.SetPackIndex(1);
        std::vector<LevelData> levels;
        levels.push_back(std::move(level));
        Chapter().SetLevelDatas(std::move(levels));
        controller->LevelSaveDatas().insert_or_assign(Level().Id(), saved ? std::move(*saved) : LevelSaveData(Level()));
        return Level();
    }
    PackInfo& Chapter() const { return controller->PackInfos()[1]; }
    LevelData& Level() const { return Chapter().LevelDatas().front(); }
    LevelSaveData& Progress() const { return controller->LevelSaveDatas().at(Level().Id()); }
    ActiveLevel InPlay() const { return controller->ActiveLevelFor(Chapter(), Level()); }

    // Marks a word found in the progress, its letters on the grid, as a saved record has it.
    void Found(const std::string& text) {
        const WordData& word = Word(text);
        Progress().foundWords.push_back(word.Word());
        for (int i = 0; i < static_cast<int>(word.LetterCount()); ++i) {
            const auto [row, col] = word.CellOf(i);
            Place(row, col, word, i);
        }
    }
    // Writes the word's own letter: the level start wipes a saved letter that is not the cell's.
    void Place(int row, int col, const WordData& word, int letterIndex) {
        // The test words are plain ASCII, one byte a letter.
        Progress().SetCharacter(row, col, static_cast<char32_t>(word.Letter(static_cast<std::size_t>(letterIndex))[0]));
    }
    void Start() {
        controller->StartLevel(InPlay());
        app.RunFrames(1);
    }

    const WordData& Word(const std::string& text) const { return *Level().GetLevelWordData(text); }
    bool Hinted(const std::string& word, int index) const { return Progress().IsHintIndexUsed(word, index); }
    int HintedLetters() const {
        int count = 0;
        for (const WordData& word : Level().Words()) {
            for (int i = 0; i < static_cast<int>(word.LetterCount()); ++i) {
                count += Hinted(word.Word(), i) ? 1 : 0;
            }
        }
        return count;
    }
    bool Empty(int row, int col) const { return Progress().Character(row, col) == LevelSaveData::EmptyCell; }

    TempSettingsStore store;
    CatalogueFolder folder;
    engine::TestApp app;
    PowerupHubRecorder hub;
    GameController* controller = nullptr;
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
};

} // namespace PTQ
