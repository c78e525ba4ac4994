/*
 * Times UI frames over a scene of 100 cards: a whole frame with nothing changing, the layout and
 * draw list passes alone, and a whole frame after ten labels get new text. Scene wires the UI
 * service, app, fonts and renderer together, builds the cards and runs a few frames before any
 * timing. Each benchmark makes its own Scene, whose destructor takes back the pointers it handed
 * out.
 */
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UIRenderPass.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UIService.h"

namespace {

std::filesystem::path DataDirectory() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

// 100 cards of three widgets each (a rounded panel, a round badge, a label): 300 widgets,
// 100 of them text, drawn offscreen at 540x960 every frame.
struct Scene {
    // Members are destroyed in reverse order, so the service outlives the app it is added to, and
    // the renderer goes before both.
    engine::UIService ui;
    engine::TestApp app;
    std::shared_ptr<engine::FontLibrary> fonts = std::make_shared<engine::FontLibrary>(DataDirectory() / "fonts");
    // Initialised from fonts, which must therefore stay declared above it.
    engine::SoftwareRenderer renderer{fonts, {540, 960}};
    std::vector<engine::Text*> labels;

    Scene() {
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
        engine::Text::UseFonts(fonts);
        // Loaded before the cards, which look up theme names as they are built; if loading fails,
        // the active theme is left as it was.
        if (auto theme = engine::Theme::Load(DataDirectory() / "config/theme.json"))
            engine::Theme::SetActive(std::move(*theme));
        ui.SetRenderer(&renderer);
        app.AddService(ui);
        const engine::UIBuilder root = engine::UIBuilder::Root("Bench");
        for (int i = 0; i < 100; ++i) {
            // Five columns and twenty rows: card 99 lands in column 4, row 19, at x 868, y 1816.
            const float x = 20.0f + static_cast<float>(i % 5) * 212.0f;
            const float y = 30.0f + static_cast<float>(i / 5) * 94.0f;
            engine::UIBuilder card = root.Child("Card");
            card.Anchor({0, 0}).Pivot({0, 0}).At({x, y}).Size({200, 84});
            card.AddPanel("panel", "medium");
            engine::UIBuilder badge = card.Child("Badge");
            badge.Anchor({0, 0.5f}).At({44, 0}).Size({60, 60});
            badge.AddCircle(engine::Color::White()).SetGradient(engine::Theme::Active().GradientOf("coin"));
            engine::UIBuilder label = card.Child("Label");
            // Anchored to the whole card, so the size is relative to it: 200 - 90 leaves a label
            // 110 wide, starting at 84, right of the badge.
            label.Anchor({0, 0}, {1, 1}).Pivot({0, 0}).At({84, 0}).Size({-90, 0});
            labels.push_back(&label.AddLabel("Level " + std::to_string(i + 1), "caption"));
        }
        // First-frame work is done here, outside the timing.
        app.RunFrames(3);
    }
    ~Scene() {
        // The renderer is still alive at this point but is destroyed before the service, which
        // would otherwise keep a dangling pointer to it.
        ui.SetRenderer(nullptr);
        engine::Text::UseFonts(nullptr);
    }
};

void StaticFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.app.RunFrames(1);
    state.counters["commands"] = static_cast<double>(scene.ui.LastFrame().Size());
}
BENCHMARK(StaticFrame)->Unit(benchmark::kMillisecond);

// The UI's own share of a frame: the layout pass and the walk that fills the draw list.
void StaticFrameUIPassOnly(benchmark::State& state) {
    Scene scene;
    engine::DrawList list;
    for (auto _ : state) {
        engine::LayoutPass::Resolve();
        // Without this the list would grow by a full scene on every iteration.
        list.Clear();
        engine::UIRenderPass::Fill(list);
        benchmark::DoNotOptimize(list.Size());
    }
}
BENCHMARK(StaticFrameUIPassOnly)->Unit(benchmark::kMillisecond);

void TenLabelsChanging(benchmark::State& state) {
    Scene scene;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Changes labels 0, 10, 20 up to 90 and leaves the other ninety alone. Frame 1 writes 10
        // to 19 and frame 2 writes 20 to 29, so no text comes back in a later frame.
        for (int i = 0; i < 10; ++i)
            scene.labels[static_cast<std::size_t>(i * 10)]->SetText(std::to_string(frame * 10 + i) + " coins");
        scene.app.RunFrames(1);
    }
}
BENCHMARK(TenLabelsChanging)->Unit(benchmark::kMillisecond);

} // namespace
