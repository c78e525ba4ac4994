// A frame of the game page at rest, as the window runs it: the whole game wired as the binary
// wires it, a level on the page and nothing moving. Drawing only when something changed, such a
// frame should cost next to nothing; drawing every frame is the cost it saves.
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include "bench/game_scenes/BenchGame.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UIService.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"

namespace {

struct StillGamePage : BenchGame {
    explicit StillGamePage(engine::UIService::Redraw redraw)
        : BenchGame(
              "still-page",
              [](std::shared_ptr<engine::FontLibrary> fonts) {
                  return std::make_unique<engine::SoftwareRenderer>(std::move(fonts), engine::Vec2i{540, 960});
              },
              [] {
                  // Past the tutorial and the hint and shuffle introduction, whose hand and
                  // sparkles move for as long as they are shown.
                  PTQ::Preferences::SetIsTutorialCompleted(true);
                  PTQ::Preferences::SetHintUnlockState(PTQ::UnlockState::Unused);
                  PTQ::Preferences::SetShuffleUnlockState(PTQ::UnlockState::Unused);
              },
              [redraw](BenchGame& game) { game.services->UI().SetRedraw(redraw); }) {
        // Long enough for the page's entrance and every tween it starts to end.
        app.Advance(10.0);
    }

    static bool OnGamePage() { return ShownLevel() >= 0; }
};

void StillGamePageFrame(benchmark::State& state, engine::UIService::Redraw redraw) {
    StillGamePage page(redraw);
    if (!StillGamePage::OnGamePage()) {
        state.SkipWithError("the game page never showed a level");
        return;
    }
    const std::size_t drawnBefore = page.services->UI().FramesDrawn();
    for (auto _ : state) {
        page.app.RunFrames(1);
    }
    // 0 when the page is truly at rest; 1 when every frame is drawn.
    state.counters["drawn per frame"] =
        static_cast<double>(page.services->UI().FramesDrawn() - drawnBefore) / static_cast<double>(state.iterations());
}

// 1000 frames are under 17 s of game time: the page stays at rest until, after 30 s without a
// touch, the game nudges the player towards the hint.
BENCHMARK_CAPTURE(StillGamePageFrame, DrawnWhenChanged, engine::UIService::Redraw::WhenChanged)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StillGamePageFrame, DrawnEveryFrame, engine::UIService::Redraw::EveryFrame)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
