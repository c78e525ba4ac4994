/*
 * Runs a real letter wheel on a small game canvas and moves a pretend finger over it. The
 * constructor sets up window, input, tweens, fonts and theme; the scene itself is built at the
 * first Play, so a test can still change the wheel data before that. Play then sets the level up
 * and runs its intro to the end. Pointer helpers inject one event and run one frame, and Drag and
 * Spell string them into whole words, whose results arrive at the listener.
 */
#include "tests/game/gameplay/LetterWheelFixture.h"
#include <cstdlib>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/gameplay/UILine.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "tests/TestDataDir.h"
#include "tests/game/gameplay/GameCanvasLayout.h"
#include "tests/game/gameplay/LevelOnItsOwn.h"
#include "tests/game/gameplay/WheelPath.h"

namespace PTQ {

// Every update is kept, empty ones included. BuildScene does not set the listener's display, so
// letters pass from here to the strip only once a test has set it.
void WheelListener::OnLetters(const std::string& letters) {
    updates.push_back(letters);
    if (display != nullptr) {
        display->SetSelectedLetters(letters);
    }
}

// Much of what is set here is static and outlives a test, so it is put into a known state first.
// The theme must be active before BuildScene asks it for the background gradient.
LetterWheelFixture::LetterWheelFixture() : fonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts")) {
    engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
    engine::Input::Reset();
    engine::TweenRunner::Install(app);
    app.AddService(input);
    app.AddService(ui);
    engine::Text::UseFonts(fonts);
    if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
        engine::Theme::SetActive(std::move(*theme));
    }
    // A file that can't be loaded leaves the wheel with default data.
    data = LetterWheelData::Load(DataDir() / "config/letter_wheel.json").value_or(LetterWheelData{});
    // A fixed seed makes the shuffles repeat from run to run.
    engine::Random::Seed(7);
    Preferences::SetIsTutorialCompleted(true);
    GameConstants::isWordForming = false;
    GameConstants::isTutorialPaused = false;
}

// The two services are members declared after app and so are destroyed before it; they are taken
// out first, in reverse order of adding, so that app is not left holding them.
LetterWheelFixture::~LetterWheelFixture() {
    app.RemoveService(ui);
    app.RemoveService(input);
    engine::Input::Reset();
    engine::Text::UseFonts(nullptr);
    GameConstants::isWordForming = false;
}

void LetterWheelFixture::BuildScene() {
    const engine::UIBuilder canvas = engine::UIBuilder::Root("Game");
    root = &canvas.Object();
    engine::Image& sky = canvas.Child("Background").Stretch().AddImage(engine::Color::White());
    sky.SetGradient(engine::Theme::Active().GradientOf("background"));
    display = &SelectedLetters::Create(*root);
    GameCanvasLayout::Place(*display);
    wheel = &LetterWheel::Create(*root, data);
    GameCanvasLayout::Place(*wheel);
    // The listener is attached before Initialize, so nothing the wheel reports from then on is
    // missed.
    wheel->OnWordSelected.Add(&listener, &WheelListener::OnWord);
    wheel->OnSelectedLettersUpdated.Add(&listener, &WheelListener::OnLetters);
    wheel->Initialize();
}

// The letters go into the JSON text as they are, so they must not contain a quote or a backslash.
void LetterWheelFixture::StartLevel(const std::string& letters) {
    level = std::make_unique<LevelData>(R"({"id":"en_0001","type":1,"letters":")" + letters +
                                        R"(","rowCount":0,"colCount":0,"words":[]})");
    Play(*level);
}

void LetterWheelFixture::Play(LevelData& levelData) {
    // A test that wants a fresh scene sets wheel to null, and the next Play builds one.
    if (wheel == nullptr) {
        BuildScene();
    }
    wheel->Setup(LevelOnItsOwn(levelData).InPlay());
    // At 64 frames a second this is 141 frames, enough for the circle and then the letters to
    // reach full size.
    Run(2.2);
}

// The index follows the level's letters and not the slots: tile 0 of "abcde" is the a, wherever
// the wheel has put it.
engine::Vec2 LetterWheelFixture::TileScreen(std::size_t index) const {
    return Tile(index).RectT().LocalToScreen({0, 0});
}

engine::Vec2 LetterWheelFixture::WheelScreen(engine::Vec2 local) const {
    return wheel->RectT().LocalToScreen(local);
}

// The frame run after the event lets the wheel handle it before the helper returns, so a test can
// check the result at once.
void LetterWheelFixture::Press(engine::Vec2 at) {
    engine::Input::InjectPointerDown(at);
    app.RunFrames(1);
}

void LetterWheelFixture::MoveTo(engine::Vec2 at) {
    engine::Input::InjectPointerMove(at);
    app.RunFrames(1);
}

void LetterWheelFixture::Release(engine::Vec2 at) {
    engine::Input::InjectPointerUp(at);
    app.RunFrames(1);
}

// The path must not be empty. The finger jumps from centre to centre in one frame, so it touches
// no tile that merely lies between two others.
void LetterWheelFixture::Drag(const std::vector<std::size_t>& path, bool release) {
    Press(TileScreen(path.front()));
    for (std::size_t i = 1; i < path.size(); ++i) {
        MoveTo(TileScreen(path[i]));
    }
    if (release) {
        Release(TileScreen(path.back()));
    }
}

std::vector<std::size_t> LetterWheelFixture::PathOf(const std::string& word) const {
    return WheelPath(*wheel, word);
}

// The steps end at share of the distance: from x = 0 to x = 80 with a share of 0.5, the eight
// moves stop at 5, 10 and so on up to 40.
void LetterWheelFixture::GlideTo(engine::Vec2 from, engine::Vec2 to, float share) {
    constexpr int kSteps = 8;
    for (int s = 1; s <= kSteps; ++s) {
        MoveTo(from + (to - from) * (share * static_cast<float>(s) / kSteps));
    }
}

void LetterWheelFixture::Spell(const std::vector<std::size_t>& path, bool release) {
    Press(TileScreen(path.front()));
    for (std::size_t i = 1; i < path.size(); ++i) {
        GlideTo(TileScreen(path[i - 1]), TileScreen(path[i]));
    }
    if (release) {
        Release(TileScreen(path.back()));
    }
}

std::string LetterWheelFixture::ShownLetters() const {
    return display->selectedLettersText->GetText();
}

LocalizedWheelFixture::LocalizedWheelFixture()
    : tables(Tormelin::Localization::LocalizationCollection::Load(DataDir() / "localization")) {
    engine::GameObject::Create("Localization").AddComponent<Tormelin::Localization::LocalizationHandler>(tables);
    // One frame lets the new handler start before a test changes the language.
    app.RunFrames(1);
}

void LocalizedWheelFixture::UseLanguage(LanguageType language) {
    // A failed assertion here leaves only this helper; the test that called it goes on.
    ASSERT_NE(tables, nullptr);
    tables->ChangeLanguage(language);
}

} // namespace PTQ
