// A level start on the whole game as the player runs it: the "Game" scene with its game page,
// controller, boards and wheel, wired as the binary wires them (no pixels painted). Each
// iteration starts the next level by its number and runs frames until the game page shows it.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include "app/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestApp.h"
#include "engine/device/Device.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ActiveLevel.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/gameplay/GameController.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace {

std::filesystem::path DataDir() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

struct WholeGame {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("glyphstead-bench-game-screen-" + std::to_string(::getpid()));
    std::shared_ptr<engine::FontLibrary> fonts = std::make_shared<engine::FontLibrary>(DataDir() / "fonts");
    engine::TestApp app;
    engine::NullRenderer renderer;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<PTQ::GameServices> services;

    WholeGame() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        std::filesystem::create_directories(folder);
        engine::Device::Reset();
        engine::Device::LoadConfig(DataDir() / "config/app.json");
        store = std::make_unique<engine::SettingsStore>(folder / "settings.db");
        engine::SettingsStore::SetCurrent(store.get());
        PTQ::Preferences::SetIsTutorialCompleted(true);
        services = std::make_unique<PTQ::GameServices>(app, renderer, fonts, nullptr,
                                                       PTQ::GameServices::Setup{DataDir(), {}, true, false});
        PTQ::GameScenes::Register({DataDir(), services->Audio()});
        engine::SceneManager::LoadScene(PTQ::GameScenes::splash);
        app.RunUntil([] { return engine::SceneManager::ActiveScene().Name() == PTQ::GameScenes::game; }, 10.0);
        app.RunUntil([] { return ShownLevel() >= 0; }, 10.0);
    }

    ~WholeGame() {
        app.Shutdown();
        services.reset();
        PTQ::GameEvents::Clear();
        engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The number of the level on the game page, or -1 while the page or the level is not up.
    static int ShownLevel() {
        const PTQ::GameController* controller = PTQ::GameController::Instance();
        const PTQ::ScreenManager* pages = PTQ::ScreenManager::Instance();
        if (controller == nullptr || pages == nullptr || !pages->IsScreenActive(PTQ::ScreenIDs::gameScreenID) ||
            !controller->CurrentActiveLevel() || controller->CurrentActiveLevel()->Level() == nullptr) {
            return -1;
        }
        return controller->CurrentActiveLevel()->Level()->GameLevelNumber();
    }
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
