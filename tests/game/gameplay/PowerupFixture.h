#pragma once
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/Lifetime.h"
#include "engine/core/TestApp.h"
#include "game/core/ActiveLevel.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/WordBoardCell.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "platform/ads/AdsBehaviour.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/CatalogueFolder.h"
#include "tests/game/monetization/PlannedAdService.h"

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
    void OnAnalytics(const std::string& name, const GameEvents::TextParameters& parameters);
    void Listen();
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
// A test that calls UseAds before Build has a started ad service, made before the controller
// as the splash makes it before the game.
class PowerupFixture : public ::testing::Test {
protected:
    PowerupFixture();
    ~PowerupFixture() override;

    void Build(const nlohmann::json& remote = nlohmann::json::object());
    // How rewarded ads end from now on; once built, each one the service fills is loaded first.
    void UseAds(platform::AdsBehaviour::Rewarded rewarded);

    LevelData& GridLevel(int rows, int cols, const std::vector<PlacedWord>& words);
    LevelData& ListLevel(const std::vector<std::string>& words);
    // The level takes the place of the second chapter's levels, with the given progress or a
    // fresh one.
    LevelData& Adopt(LevelData level, std::optional<LevelSaveData> saved = std::nullopt);
    PackInfo& Chapter() const { return controller->PackInfos()[1]; }
    LevelData& Level() const { return Chapter().LevelDatas().front(); }
    LevelSaveData& Progress() const { return controller->LevelSaveDatas().at(Level().Id()); }
    ActiveLevel InPlay() const { return controller->ActiveLevelFor(Chapter(), Level()); }

    // Marks a word found in the progress, its letters on the grid, as a saved record has it.
    void Found(const std::string& text);
    // Writes the word's own letter: the level start wipes a saved letter that is not the cell's.
    void Place(int row, int col, const WordData& word, int letterIndex);
    void Start();

    const WordData& Word(const std::string& text) const { return *Level().GetLevelWordData(text); }
    bool Hinted(const std::string& word, int index) const { return Progress().IsHintIndexUsed(word, index); }
    int HintedLetters() const;
    bool Empty(int row, int col) const { return Progress().Character(row, col) == LevelSaveData::EmptyCell; }

    TempSettingsStore store;
    CatalogueFolder folder;
    engine::TestApp app;
    PowerupHubRecorder hub;
    GameController* controller = nullptr;
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
    PlannedAdService ads;
};

} // namespace PTQ
