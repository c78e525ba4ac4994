// Building the grid board of the largest shipped level (most board positions in any language),
// as a level start does on a board whose pools earlier levels have filled: the old cells go back
// to the pools, the new ones are laid out with their letters and coins, the progress restored.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/TestApp.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Theme.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/WordBoardGrid.h"
#include "tests/game/gameplay/LevelOnItsOwn.h"

namespace {

std::filesystem::path DataDir() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

struct Largest {
    std::filesystem::path file;
    std::string language;
    int cells = 0;
};

Largest LargestGridLevel() {
    Largest largest;
    for (const char* language : {"en", "ru", "pt"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDir() / "levels" / language)) {
            if (entry.path().parent_path().filename().string().rfind("chapter_", 0) != 0) {
                continue;
            }
            std::ifstream in(entry.path());
            const nlohmann::json level = engine::JsonText::ParseOrDiscarded(in);
            if (level.is_discarded() || level.value("type", 0) != 0) {
                continue;
            }
            const int cells = level.value("rowCount", 0) * level.value("colCount", 0);
            if (cells > largest.cells) {
                largest = {entry.path(), language, cells};
            }
        }
    }
    return largest;
}

// The app, a settings store and a board of the game screen's size, built once for every run.
struct Stage {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("glyphstead-bench-boards-" + std::to_string(::getpid()));
    std::unique_ptr<engine::SettingsStore> store;
    engine::TestApp app;
    Largest largest = LargestGridLevel();
    PTQ::LevelData level = PTQ::LevelData::FromFile(largest.file, largest.language);
    PTQ::LevelSaveData progress;
    PTQ::LevelOnItsOwn source{level, &progress};
    PTQ::WordBoardGrid* board = nullptr;

    Stage() {
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::SettingsStore>(folder / "settings.db");
        engine::SettingsStore::SetCurrent(store.get());
        PTQ::Preferences::SetIsTutorialCompleted(true);
        engine::TweenRunner::Install(app);
        if (auto theme = engine::Theme::Load(DataDir() / "config" / "theme.json")) {
            engine::Theme::SetActive(std::move(*theme));
        }
        progress = PTQ::LevelSaveData(level);
        engine::GameObject& object = engine::GameObject::Create("Board");
        object.transform().SetSizeDelta({1020.0f, 920.0f});
        board = &object.AddComponent<PTQ::WordBoardGrid>();
        board->Initialize();
        board->Setup(Level());
        app.RunFrames(1);
    }
    ~Stage() {
        engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    PTQ::ActiveLevel Level() { return source.InPlay(); }
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

void BM_SetupLargestGridBoard(benchmark::State& state) {
    Stage& stage = TheStage();
    for (auto _ : state) {
        // Levels start frames apart, and the frames tidy what the last set-up left.
        state.PauseTiming();
        stage.app.RunFrames(1);
        state.ResumeTiming();
        stage.board->Setup(stage.Level());
        benchmark::DoNotOptimize(stage.board->Cells().size());
    }
    state.counters["positions"] = static_cast<double>(stage.largest.cells);
    state.counters["cells"] = static_cast<double>(stage.board->Cells().size());
}
BENCHMARK(BM_SetupLargestGridBoard)->Unit(benchmark::kMicrosecond);

// The set-up and the frame that follows it (layout, tweens, routines; nothing drawn).
void BM_SetupLargestGridBoardAndOneFrame(benchmark::State& state) {
    Stage& stage = TheStage();
    for (auto _ : state) {
        stage.board->Setup(stage.Level());
        stage.app.RunFrames(1);
        benchmark::DoNotOptimize(stage.board->Cells().size());
    }
}
BENCHMARK(BM_SetupLargestGridBoardAndOneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
