#include <benchmark/benchmark.h>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/render/DrawList.h"
#include "engine/ui/DrawPlacement.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/ScratchImage.h"
#include "engine/ui/UIBuilder.h"

namespace {

// A scratch card's cover, 800x500 design units in 64x64 cells with a brush of radius 60, and a
// finger going back and forth across it in rows 100 units apart, steps long each frame.
struct Card {
    engine::TestApp app;
    engine::ScratchImage* cover = nullptr;
    std::vector<engine::Vec2> path;

    explicit Card(float step) {
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
        const engine::UIBuilder root = engine::UIBuilder::Root("Bench");
        const engine::UIBuilder area = root.Child("Cover");
        area.Anchor({0, 0}).Pivot({0, 0}).At({140, 700}).Size({800, 500});
        cover = &area.Object().AddComponent<engine::ScratchImage>();
        cover->SetBrushRadius(60.0f);
        app.RunFrames(1);
        const engine::RectTransform& rect = area.Object().transform();
        for (float y = 450.0f; y > 0.0f; y -= 100.0f) {
            const bool rightwards = static_cast<int>(y) / 100 % 2 == 0;
            for (float x = 0.0f; x <= 800.0f; x += step)
                path.push_back(rect.LocalToScreen({rightwards ? x : 800.0f - x, y}));
        }
    }
    void StartStroke() {
        cover->Clear();
        engine::PointerEvent press;
        press.position = path.front();
        cover->OnPointerDown(press);
    }
};

// One stroke step: the segment from the last pointer position uncovered and the covered share
// brought up to date and reported. The card is covered again, untimed, once the path is done.
void StrokeStep(benchmark::State& state) {
    Card card(static_cast<float>(state.range(0)));
    card.StartStroke();
    std::size_t next = 1;
    engine::PointerEvent drag;
    for (auto _ : state) {
        if (next == card.path.size()) {
            state.PauseTiming();
            card.StartStroke();
            next = 1;
            state.ResumeTiming();
        }
        drag.position = card.path[next++];
        card.cover->OnDrag(drag);
        benchmark::DoNotOptimize(card.cover->CoveredShare());
    }
}
BENCHMARK(StrokeStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

// The frame after a step: the cover's quads built again and placed in the draw list.
void RedrawAfterStep(benchmark::State& state) {
    Card card(40.0f);
    card.StartStroke();
    std::size_t next = 1;
    engine::PointerEvent drag;
    const engine::DrawPlacement placement = engine::DrawPlacement::For(card.cover->transform());
    engine::DrawList list;
    for (auto _ : state) {
        if (next == card.path.size()) {
            card.StartStroke();
            next = 1;
        }
        drag.position = card.path[next++];
        card.cover->OnDrag(drag);
        list.Clear();
        card.cover->Draw(list, placement, 1.0f);
        benchmark::DoNotOptimize(list.Size());
    }
}
BENCHMARK(RedrawAfterStep)->Unit(benchmark::kMicrosecond);

} // namespace
