// The daily-reward check on the whole game as the player meets it at start-up (no pixels
// painted): the reward table read, the seven shipped day tiles built with their reward views,
// the day rule and the popup shown, up to the popup's first frame. Each iteration runs on a
// "Game" scene loaded anew, so its popup builds its tiles as on a first check.
#include <benchmark/benchmark.h>
#include <memory>
#include "bench/game_scenes/BenchGame.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderer.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/rewards/UIDailyRewardPopup.h"
#include "game/scenes/GameScenes.h"

namespace {

struct WholeGame : BenchGame {
    WholeGame()
        : BenchGame(
              "daily-reward",
              [](std::shared_ptr<engine::FontLibrary>) { return std::make_unique<engine::NullRenderer>(); },
              [] { PTQ::Preferences::SetIsTutorialCompleted(true); }) {}
};

void BM_DailyRewardCheckUpToThePopupsFirstFrame(benchmark::State& state) {
    WholeGame game;
    if (WholeGame::ShownLevel() < 0) {
        state.SkipWithError("the game never came up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadScene(PTQ::GameScenes::game);
        game.app.RunUntil([] { return WholeGame::PlayButtonAtRest() != nullptr; }, 20.0);
        // A new player's check opens the popup whatever the day.
        PTQ::Preferences::SetLastDailyRewardCount(0);
        PTQ::GameConstants::dailyRewardCheckedAlready = false;
        PTQ::GameConstants::isDailyRewardFinished = false;
        state.ResumeTiming();
        PTQ::GameEvents::CheckDailyRewards();
        game.app.RunFrames(1);
        state.PauseTiming();
        const PTQ::UIDailyRewardPopup* popup = WholeGame::OpenDailyReward();
        if (popup == nullptr || popup->Items().size() != 7) {
            state.SkipWithError("the check did not open the popup with the seven shipped days");
            return;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DailyRewardCheckUpToThePopupsFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
