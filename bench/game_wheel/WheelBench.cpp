// One pointer move on a seven-letter wheel mid-drag, as the event system hands it over, with
// the finger line's mesh rebuilt as the next frame would draw it.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/LetterUI.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/gameplay/UILine.h"
#include "tests/game/gameplay/LevelOnItsOwn.h"

namespace {

// Both benchmarks time drag events on a live wheel built over a throwaway settings store. The
// constructor sets the wheel up and lets it run for a while, then Choose leaves a press and drag
// open with some letters taken. Each timed pass sends one OnDrag and reads the line's mesh. No app
// frame runs inside the loops, so app time stands still while they measure.
struct WheelOnScreen {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "glyphstead-bench-wheel";
    std::unique_ptr<engine::SettingsStore> store;
    // 1/64 is exact in binary floating point, and the 2.5 given to Advance is exactly 160 times
    // it.
    engine::TestApp app{1.0 / 64.0};
    PTQ::LevelData level{R"({"id":"en_0300","type":1,"letters":"garnets","rowCount":0,"colCount":0,"words":[]})"};
    PTQ::LetterWheel* wheel = nullptr;

    WheelOnScreen() {
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::SettingsStore>(folder / "settings.db");
        // The store stays owned here and only a raw pointer is registered, before the first
        // preference is written.
        engine::SettingsStore::SetCurrent(store.get());
        PTQ::Preferences::SetIsTutorialCompleted(true);
        // If the theme fails to load, the active one is left as it was; the wheel data below
        // likewise falls back to a default-constructed value.
        if (auto theme = engine::Theme::Load(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
        engine::TweenRunner::Install(app);
        const auto data = PTQ::LetterWheelData::Load(std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "data/config/letter_wheel.json");
        engine::GameObject& root = engine::UIBuilder::Root("Game").Object();
        wheel = &PTQ::LetterWheel::Create(root, data.value_or(PTQ::LetterWheelData{}));
        wheel->transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        wheel->transform().SetAnchoredPosition({0, 450});
        wheel->Initialize();
        wheel->Setup(PTQ::LevelOnItsOwn(level).InPlay());
        app.Advance(2.5);
    }

    ~WheelOnScreen() {
        // The registered pointer is cleared before the store it points to is freed, and the store
        // goes before its folder. The error_code overload keeps a failed removal from throwing out
        // of the destructor.
        engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The index is unchecked, so with these seven letters it must stay within 0 to 6.
    engine::Vec2 TileScreen(std::size_t index) const { return wheel->LetterUIs()[index]->RectT().LocalToScreen({0, 0}); }
    engine::PointerEvent At(engine::Vec2 screen, engine::GameObject* pressed = nullptr) const {
        engine::PointerEvent event;
        event.position = screen;
        event.pressedObject = pressed;
        // A press carries its target and is no drag; an event without a target is a drag.
        event.dragging = pressed == nullptr;
        return event;
    }
    // Presses on the first tile and drags through the next ones.
    void Choose(std::size_t count) {
        // No release follows, so the drag stays open: Choose(4) presses tile 0, then visits tiles
        // 1 to 3.
        wheel->OnPointerDown(At(TileScreen(0), &wheel->LetterUIs()[0]->gameObject()));
        for (std::size_t i = 1; i < count; ++i) {
            wheel->OnDrag(At(TileScreen(i)));
        }
    }
};

// The finger moves between letters: the line runs on to it, nothing is chosen.
void BM_PointerMoveBetweenLetters(benchmark::State& state) {
    WheelOnScreen scene;
    scene.Choose(4);
    const engine::Vec2 centre = scene.wheel->RectT().LocalToScreen({0, 0});
    // The two points lie about 13 and 17 units from the centre, and alternating them moves the
    // line's end on each pass.
    const engine::Vec2 a = centre + engine::Vec2{12, 5};
    const engine::Vec2 b = centre + engine::Vec2{-9, 14};
    bool flip = false;
    for (auto _ : state) {
        scene.wheel->OnDrag(scene.At(flip ? a : b));
        benchmark::DoNotOptimize(scene.wheel->uiLine->Built().VertexCount());
        flip = !flip;
    }
}
BENCHMARK(BM_PointerMoveBetweenLetters);

// Every move changes the choice: onto the next letter adds it, back takes it away again.
void BM_PointerMoveAddingAndTakingBack(benchmark::State& state) {
    WheelOnScreen scene;
    // Tiles 0 to 5 are visited, which leaves tile 6 as the one to add.
    scene.Choose(6);
    const engine::Vec2 last = scene.TileScreen(5);
    const engine::Vec2 next = scene.TileScreen(6);
    bool forward = true;
    for (auto _ : state) {
        scene.wheel->OnDrag(scene.At(forward ? next : last));
        benchmark::DoNotOptimize(scene.wheel->uiLine->Built().VertexCount());
        forward = !forward;
    }
    // With each move registered, this reads 7 after an odd number of passes and 6 after an even
    // one.
    state.counters["letters"] = static_cast<double>(scene.wheel->SelectedLetterUIs().size());
}
BENCHMARK(BM_PointerMoveAddingAndTakingBack);

} // namespace
