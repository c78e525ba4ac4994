#pragma once
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "engine/core/TestApp.h"
#include "engine/core/Vector2.h"
#include "engine/input/InputService.h"
#include "engine/ui/UIService.h"
#include "game/core/LanguageType.h"
#include "game/core/LevelData.h"
#include "game/gameplay/LetterUI.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/gameplay/SelectedLetters.h"
#include "tests/TestDataDir.h"
#include "tests/game/core/TempSettingsStore.h"

namespace engine {
class FontLibrary;
class GameObject;
} // namespace engine

namespace Tormelin::Localization {
class LocalizationCollection;
}

namespace PTQ {

// Hears what the wheel reports.
struct WheelListener {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnWord(const std::string& word) { words.push_back(word); }
    void OnLetters(const std::string& letters);

    engine::Lifetime life;
    // Fed with the letters when set, as the gameplay controller feeds it.
    SelectedLetters* display = nullptr;
    std::vector<std::string> words;
    std::vector<std::string> updates;
};

// A game canvas with the shipped wheel and selected-letters strip above it, the input and UI
// stages of the frame and tweens, on a virtual clock of 64 frames a second, at the default
// 540x960 window. The tutorial counts as done unless a test says otherwise.
struct LetterWheelFixture : ::testing::Test {
    using LanguageType = Tormelin::Localization::LanguageType;
    static constexpr double kFrame = 1.0 / 64.0;

    engine::TestApp app{kFrame};
    engine::InputService input;
    engine::UIService ui;
    TempSettingsStore store;
    std::shared_ptr<engine::FontLibrary> fonts;
    LetterWheelData data;
    engine::GameObject* root = nullptr;
    LetterWheel* wheel = nullptr;
    SelectedLetters* display = nullptr;
    WheelListener listener;
    std::unique_ptr<LevelData> level;

    LetterWheelFixture();
    ~LetterWheelFixture() override;

    // The game canvas: background, the strip and the wheel in the lower part of the portrait screen.
    void BuildScene();
    // A level of these letters, laid out, with the intro played to its end.
    void StartLevel(const std::string& letters);
    void Play(LevelData& levelData);

    void Run(double seconds) { app.RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    LetterUI& Tile(std::size_t index) const { return *wheel->LetterUIs().at(index); }
    // Where a tile's centre is on the window, as the pointer reports it.
    engine::Vec2 TileScreen(std::size_t index) const;
    engine::Vec2 WheelScreen(engine::Vec2 local) const;

    void Press(engine::Vec2 at);
    void MoveTo(engine::Vec2 at);
    void Release(engine::Vec2 at);
    // Presses on the first tile of the path, jumps through the others and, if asked, lets go.
    void Drag(const std::vector<std::size_t>& path, bool release = true);
    // The tiles that spell the word, each used once.
    std::vector<std::size_t> PathOf(const std::string& word) const;
    // From one point towards the next in the steps a finger makes in a frame or two; share stops
    // the finger part of the way.
    void GlideTo(engine::Vec2 from, engine::Vec2 to, float share = 1.0f);
    // Presses on the first tile of the path, glides through the others and, if asked, lets go.
    void Spell(const std::vector<std::size_t>& path, bool release);
    std::string ShownLetters() const;
};

// The same with the language tables loaded, so the language in force can be changed.
struct LocalizedWheelFixture : LetterWheelFixture {
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables;

    LocalizedWheelFixture();
    void UseLanguage(LanguageType language);
};

} // namespace PTQ
