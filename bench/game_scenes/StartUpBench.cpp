// The start of the game as a returning player meets it offline: the splash with its waits on
// the virtual clock, the "Game" scene built, the progress check and the starting-up routine,
// up to the first frame after the game is entered. Each iteration loads "Splash" again, as the
// app does after an account deletion; the long-lived services stay.
#include <benchmark/benchmark.h>
#include <memory>
#include "bench/game_scenes/BenchGame.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderer.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/scenes/GameScenes.h"

namespace {

bool GameEntered() {
    return engine::SceneManager::ActiveScene().Name() == PTQ::GameScenes::game && !PTQ::GameConstants::isStartingUp &&
           PTQ::GameConstants::CurrentGameState == PTQ::GameStates::Game;
}

void BM_SplashToTheFirstFrameInTheGame(benchmark::State& state) {
    BenchGame game(
        "start-up", [](std::shared_ptr<engine::FontLibrary>) { return std::make_unique<engine::NullRenderer>(); },
        [] { PTQ::Preferences::SetIsTutorialCompleted(true); });
    if (!GameEntered()) {
        state.SkipWithError("the first start never entered the game");
        return;
    }
    for (auto _ : state) {
        engine::SceneManager::LoadScene(PTQ::GameScenes::splash);
        if (!game.app.RunUntil(GameEntered, 30.0)) {
            state.SkipWithError("the game was not entered");
            return;
        }
        game.app.RunFrames(1);
    }
}
BENCHMARK(BM_SplashToTheFirstFrameInTheGame)->Unit(benchmark::kMillisecond);

} // namespace
