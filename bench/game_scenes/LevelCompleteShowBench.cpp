// Showing the level-complete page on the whole game as the player runs it (no pixels painted):
// the payload read, the panels reset and set up, the title, progress and counters filled and
// the page's sequence begun, up to the page's first frame. Each iteration comes from the game
// page, as the end of a level does, with a first completion that paid bonus words.
#include <benchmark/benchmark.h>
#include <memory>
#include "bench/game_scenes/BenchGame.h"
#include "engine/render/NullRenderer.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelCompletePayload.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace {

struct WholeGame : BenchGame {
    WholeGame()
        : BenchGame(
              "level-complete",
              [](std::shared_ptr<engine::FontLibrary>) { return std::make_unique<engine::NullRenderer>(); },
              [] { PTQ::Preferences::SetIsTutorialCompleted(true); }) {}
};

void BM_LevelCompletePageUpToItsFirstFrame(benchmark::State& state) {
    WholeGame game;
    PTQ::GameController* controller = PTQ::GameController::Instance();
    PTQ::ScreenManager* screens = PTQ::ScreenManager::Instance();
    if (controller == nullptr || screens == nullptr || WholeGame::ShownLevel() < 0) {
        state.SkipWithError("the game never came up");
        return;
    }
    PTQ::PackInfo& chapter = controller->PackInfos().at(1);
    PTQ::LevelCompletePayload payload;
    payload.level = controller->ActiveLevelFor(chapter, chapter.LevelDatas().at(4));
    payload.currentScore = 120;
    payload.awardedScore = 24;
    payload.rewardedCoinFrom = 200;
    payload.rewardedCoinTo = 210;
    payload.rewardedCoinAmount = 10;
    payload.extraWordsCoinsAmountFrom = 200;
    payload.extraWordsCoinsAmountTo = 206;
    payload.extraWordsCoinsAwarded = 6;
    for (auto _ : state) {
        state.PauseTiming();
        screens->Show(PTQ::ScreenIDs::gameScreenID);
        game.app.Advance(1.0);
        state.ResumeTiming();
        screens->Show(PTQ::ScreenIDs::levelCompletedScreenID, PTQ::RecordData(payload));
        game.app.RunFrames(1);
    }
}
BENCHMARK(BM_LevelCompletePageUpToItsFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
