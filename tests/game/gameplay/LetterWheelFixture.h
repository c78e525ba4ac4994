#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Random.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/render/FontLibrary.h"
#include "engine/text/CodePoints.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIService.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/LetterUI.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/gameplay/SelectedLetters.h"
#include "game/gameplay/UILine.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/gameplay/LevelOnItsOwn.h"

namespace PTQ {

inline std::filesystem::path WheelDataDir() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

// Hears what the wheel reports.
struct WheelListener {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnWord(const std::string& word) { words.push_back(word); }
    void OnLetters(const std::string& letters) {
        updates.push_back(letters);
        if (display != nullptr) {
            display->SetSelectedLetters(letters);
        }
    }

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
    static constexpr double frame = 1.0 / 64.0;

    engine::TestApp app{frame};
    engine::InputService input;
    engine::UIService ui;
    TempSettingsStore store;
    std::shared_ptr<engine::FontLibrary> fonts = std::make_shared<engine::FontLibrary>(WheelDataDir() / "fonts");
    LetterWheelData data;
    engine::GameObject* root = nullptr;
    LetterWheel* wheel = nullptr;
    SelectedLetters* display = nullptr;
    WheelListener listener;
    std::unique_ptr<LevelData> level;

    LetterWheelFixture() {
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
        engine::Input::Reset();
        engine::TweenRunner::Install(app);
        app.AddService(input);
        app.AddService(ui);
        engine::Text::UseFonts(fonts);
        if (auto theme = engine::Theme::Load(WheelDataDir() / "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        data = LetterWheelData::Load(WheelDataDir() / "config/letter_wheel.json").value_or(LetterWheelData{});
        engine::Random::Seed(7);
        Preferences::SetIsTutorialCompleted(true);
        GameConstants::isWordForming = false;
        GameConstants::isTutorialPaused = false;
    }
    ~LetterWheelFixture() override {
        app.RemoveService(ui);
        app.RemoveService(input);
        engine::Input::Reset();
        engine::Text::UseFonts(nullptr);
        GameConstants::isWordForming = false;
    }

    // The game canvas: background, the strip and the wheel in the lower part of the portrait screen.
    void BuildScene() {
        const engine::UIBuilder canvas = engine::UIBuilder::Root("Game");
        root = &canvas.Object();
        engine::Image& sky = canvas.Child("Background").Stretch().AddImage(engine::Color::White());
        sky.SetGradient(engine::Theme::Active().GradientOf("background"));
        display = &SelectedLetters::Create(*root);
        display->transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        display->transform().SetAnchoredPosition({0, 900});
        wheel = &LetterWheel::Create(*root, data);
        wheel->transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        wheel->transform().SetAnchoredPosition({0, 450});
        wheel->OnWordSelected.Add(&listener, &WheelListener::OnWord);
        wheel->OnSelectedLettersUpdated.Add(&listener, &WheelListener::OnLetters);
        wheel->Initialize();
    }

    // A level of these letters, laid out, with the intro played to its end.
    void StartLevel(const std::string& letters) {
        level = std::make_unique<LevelData>(R"({"id":"en_0001","type":1,"letters":")" + letters +
                                            R"(","rowCount":0,"colCount":0,"words":[]})");
        Play(*level);
    }
    void Play(LevelData& levelData) {
        if (wheel == nullptr) {
            BuildScene();
        }
        wheel->Setup(LevelOnItsOwn(levelData).InPlay());
        Run(2.2);
    }

    void Run(double seconds) { app.RunFrames(static_cast<int>(seconds / frame + 0.5)); }

    LetterUI& Tile(std::size_t index) const { return *wheel->LetterUIs().at(index); }
    // Where a tile's centre is on the window, as the pointer reports it.
    engine::Vec2 TileScreen(std::size_t index) const { return Tile(index).RectT().LocalToScreen({0, 0}); }
    engine::Vec2 WheelScreen(engine::Vec2 local) const { return wheel->RectT().LocalToScreen(local); }

    void Press(engine::Vec2 at) {
        engine::Input::InjectPointerDown(at);
        app.RunFrames(1);
    }
    void MoveTo(engine::Vec2 at) {
        engine::Input::InjectPointerMove(at);
        app.RunFrames(1);
    }
    void Release(engine::Vec2 at) {
        engine::Input::InjectPointerUp(at);
        app.RunFrames(1);
    }
    // Presses on the first tile of the path, drags through the others and, if asked, lets go.
    void Drag(const std::vector<std::size_t>& path, bool release = true) {
        Press(TileScreen(path.front()));
        for (std::size_t i = 1; i < path.size(); ++i) {
            MoveTo(TileScreen(path[i]));
        }
        if (release) {
            Release(TileScreen(path.back()));
        }
    }
    std::string ShownLetters() const { return display->selectedLettersText->GetText(); }
};

// The same with the language tables loaded, so the language in force can be changed.
struct LocalizedWheelFixture : LetterWheelFixture {
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables =
        Tormelin::Localization::LocalizationCollection::Load(WheelDataDir() / "localization");

    LocalizedWheelFixture() {
        engine::GameObject::Create("Localization").AddComponent<Tormelin::Localization::LocalizationHandler>(tables);
        app.RunFrames(1);
    }
    void UseLanguage(LanguageType language) {
        ASSERT_NE(tables, nullptr);
        tables->ChangeLanguage(language);
    }
};

} // namespace PTQ
