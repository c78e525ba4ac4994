// A level start on the game screen's boards and wheel, as "Next" on the end screen makes it:
// the shipped catalogue's largest grid and list levels in turn, each set up on the board of its type
// (the other cleared), on the wheel and in the controller's state, and run up to the next frame.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelCatalogue.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LetterWheel.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/gameplay/WordBoardGrid.h"
#include "game/gameplay/WordBoardList.h"
#include "tests/game/gameplay/GameCanvasLayout.h"

namespace {

// The environment variable wins when it is set; otherwise the data folder of the source tree is
// used.
std::filesystem::path DataDir() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

struct GameOnScreen {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("glyphstead-bench-level-start-" + std::to_string(::getpid()));
    std::unique_ptr<engine::SettingsStore> store;
    engine::TestApp app{1.0 / 64.0};
    engine::GameObject* root = nullptr;
    PTQ::GameController* controller = nullptr;

    // Builds the scene from the bottom up: the store is current before a preference is written,
    // and the theme and window size are in force before the canvas, wheel and boards are made. The
    // controller comes last and is handed the finished parts.
    GameOnScreen() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::SettingsStore>(folder / "settings.db");
        engine::SettingsStore::SetCurrent(store.get());
        PTQ::Preferences::SetIsTutorialCompleted(true);
        // When no theme can be loaded, the one already active stays.
        if (auto theme = engine::Theme::Load(DataDir() / "config/theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        engine::ScreenSpace::SetWindowSize(engine::ScreenSpace::defaultWindowSize);
        engine::TweenRunner::Install(app);
        root = &engine::UIBuilder::Root("Game").Object();
        const auto wheelData = PTQ::LetterWheelData::Load(DataDir() / "config/letter_wheel.json");
        // Without a readable wheel configuration, a default-constructed one is used.
        PTQ::LetterWheel& wheel = PTQ::LetterWheel::Create(*root, wheelData.value_or(PTQ::LetterWheelData{}));
        PTQ::GameCanvasLayout::Place(wheel);
        PTQ::WordBoardGrid& grid = PTQ::GameCanvasLayout::AddBoard<PTQ::WordBoardGrid>(*root, "WordBoardGrid");
        PTQ::WordBoardList& list = PTQ::GameCanvasLayout::AddBoard<PTQ::WordBoardList>(*root, "WordBoardList");
        engine::GameObject& object = engine::GameObject::Create("GameController");
        controller = &object.AddComponent<PTQ::GameController>(
            *PTQ::LevelCatalogue::Load(DataDir() / "levels" / "catalogue.json"));
        // These three must be set before the first StartLevel, which lays the level out on them.
        controller->wordBoardGrid = &grid;
        controller->wordBoardList = &list;
        controller->letterWheel = &wheel;
        // Lets the newly made objects run their first frames before any timing starts.
        app.RunFrames(2);
    }

    // The event hub outlives the scene, and the library may call the benchmark several times, each
    // call with a scene of its own. Clearing the hub keeps handlers of one scene from being raised
    // in the next.
    ~GameOnScreen() {
        PTQ::GameEvents::Clear();
        engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which a destructor
        // must not let out.
        std::filesystem::remove_all(folder, ignored);
    }

    // The level of that type whose words have the most letters: the most cells to lay out.
    std::optional<PTQ::ActiveLevel> Largest(PTQ::LevelData::Type type) {
        // Stays empty when the catalogue has no level of the type with at least one letter.
        std::optional<PTQ::ActiveLevel> largest;
        std::size_t most = 0;
        for (PTQ::PackInfo& pack : controller->PackInfos()) {
            for (PTQ::LevelData& level : pack.LevelDatas()) {
                // Sums the letters word by word, so a cell shared by two crossing words counts
                // twice: words of 5, 4 and 3 letters give 12.
                std::size_t cells = 0;
                for (const PTQ::WordData& word : level.Words()) {
                    cells += word.LetterCount();
                }
                // The strict comparison keeps the first of equals: with levels of 40, 52 and 52
                // letters, the second is returned.
                if (level.LevelType() == type && cells > most) {
                    most = cells;
                    largest = controller->ActiveLevelFor(pack, level);
                }
            }
        }
        if (largest) {
            // Gives the chosen level a progress record before it is started; try_emplace leaves an
            // existing one as it is.
            controller->LevelSaveDatas().try_emplace(largest->Id(), *largest->Level());
        }
        return largest;
    }
};

void BM_LevelStartUpToTheNextFrame(benchmark::State& state) {
    GameOnScreen scene;
    const std::optional<PTQ::ActiveLevel> grid = scene.Largest(PTQ::LevelData::Type::Grid);
    const std::optional<PTQ::ActiveLevel> list = scene.Largest(PTQ::LevelData::Type::List);
    // Both are needed, as the rounds alternate between them.
    if (!grid || !list) {
        state.SkipWithError("the shipped catalogue has no grid or no list level");
        return;
    }
    const PTQ::ActiveLevel levels[] = {*grid, *list};
    std::size_t i = 0;
    for (auto _ : state) {
        // The lowest bit of the counter runs 0, 1, 0, 1, so grid and list take turns and every
        // start after the first changes the board type. The reported time is therefore a mean over
        // both kinds.
        scene.controller->StartLevel(levels[i++ & 1]);
        scene.app.RunFrames(1);
        benchmark::DoNotOptimize(scene.controller->CurrentBoard());
    }
    // The loop may have ended on either level, so each is started once more, untimed, and its
    // cells are counted at once. The grid has to be read before the list starts, because that
    // start clears the other board.
    scene.controller->StartLevel(levels[0]);
    state.counters["grid_cells"] = static_cast<double>(scene.controller->wordBoardGrid->Cells().size());
    scene.controller->StartLevel(levels[1]);
    state.counters["list_cells"] = static_cast<double>(scene.controller->wordBoardList->Cells().size());
}
BENCHMARK(BM_LevelStartUpToTheNextFrame)->Unit(benchmark::kMillisecond);

} // namespace
