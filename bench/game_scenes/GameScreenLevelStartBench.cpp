// A level start on the whole game as the player runs it: the "Game" scene with its game page,
// controller, boards and wheel, wired as the binary wires them (no pixels painted). Each
// iteration starts the next level by its number and runs frames until the game page shows it.
#include <benchmark/benchmark.h>
#include <memory>
#include "bench/game_scenes/BenchGame.h"
#include "engine/render/NullRenderer.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"

namespace {

struct WholeGame : BenchGame {
    WholeGame()
        : BenchGame(
              "game-screen",
              [](std::shared_ptr<engine::FontLibrary>) { return std::make_unique<engine::NullRenderer>(); },
              [] { PTQ::Preferences::SetIsTutorialCompleted(true); }) {}
};

void BM_LevelStartUpToTheFirstFrameOfTheGamePage(benchmark::State& state) {
    WholeGame game;
    PTQ::GameController* controller = PTQ::GameController::Instance();
    if (controller == nullptr || WholeGame::ShownLevel() < 0) {
        state.SkipWithError("the game page never showed a level");
        return;
    }
    // Levels 1 to 40 in turn: grid and list levels of growing size, none completed.
    int next = 1;
    for (auto _ : state) {
        next = next % 40 + 1;
        controller->StartLevel(next);
        game.app.RunUntil([next] { return WholeGame::ShownLevel() == next; }, 10.0);
        game.app.RunFrames(1);
    }
}
BENCHMARK(BM_LevelStartUpToTheFirstFrameOfTheGamePage)->Unit(benchmark::kMillisecond);

} // namespace
