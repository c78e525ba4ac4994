// Opening the level list of the longest chapter on the whole game as the player runs it (no
// pixels painted): its tiles taken from the pool and set up, their letter previews laid out
// and the grid resolved, up to the page's first frame. Each iteration comes from the chapter
// list, as a tap on a chapter does.
#include <benchmark/benchmark.h>
#include <any>
#include <memory>
#include <vector>
#include "bench/game_scenes/BenchGame.h"
#include "engine/render/NullRenderer.h"
#include "game/core/PackInfo.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/ui/ScreenManager.h"

namespace {

struct WholeGame : BenchGame {
    WholeGame()
        : BenchGame(
              "level-list",
              [](std::shared_ptr<engine::FontLibrary>) { return std::make_unique<engine::NullRenderer>(); },
              [] { PTQ::Preferences::SetIsTutorialCompleted(true); }) {}
};

PTQ::PackInfo* LongestChapter(PTQ::GameController& controller) {
    PTQ::PackInfo* longest = nullptr;
    for (PTQ::PackInfo& chapter : controller.PackInfos()) {
        if (longest == nullptr || chapter.LevelDatas().size() > longest->LevelDatas().size()) {
            longest = &chapter;
        }
    }
    return longest;
}

void BM_LevelListOfTheLongestChapterUpToItsFirstFrame(benchmark::State& state) {
    WholeGame game;
    PTQ::GameController* controller = PTQ::GameController::Instance();
    PTQ::ScreenManager* screens = PTQ::ScreenManager::Instance();
    if (controller == nullptr || screens == nullptr || WholeGame::ShownLevel() < 0) {
        state.SkipWithError("the game never came up");
        return;
    }
    PTQ::PackInfo* chapter = LongestChapter(*controller);
    for (auto _ : state) {
        state.PauseTiming();
        screens->Show("chapter");
        game.app.Advance(1.0);
        state.ResumeTiming();
        screens->Show("level", PTQ::UIData{std::vector<std::any>{chapter}});
        game.app.RunFrames(1);
    }
    state.counters["tiles"] = static_cast<double>(chapter->LevelDatas().size());
}
BENCHMARK(BM_LevelListOfTheLongestChapterUpToItsFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
