// A frame of the game page at rest, as the window runs it: the whole game wired as the binary
// wires it, a level on the page and nothing moving. Drawing only when something changed, such a
// frame should cost next to nothing; drawing every frame is the cost it saves.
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
#include "engine/render/SoftwareRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ActiveLevel.h"
#include "game/core/GameEvents.h"
#include "game/core/LevelData.h"
#include "game/core/Preferences.h"
#include "game/core/UnlockState.h"
#include "game/gameplay/GameController.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace {

std::filesystem::path DataDir() {
    const char* data = std::getenv("GLYPHSTEAD_DATA_DIR");
    return data ? data : GLYPHSTEAD_SOURCE_DIR "/data";
}

struct StillGamePage {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("glyphstead-bench-still-page-" + std::to_string(::getpid()));
    std::shared_ptr<engine::FontLibrary> fonts = std::make_shared<engine::FontLibrary>(DataDir() / "fonts");
    engine::TestApp app;
    engine::SoftwareRenderer renderer{fonts, {540, 960}};
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<PTQ::GameServices> services;

    explicit StillGamePage(engine::UIService::Redraw redraw) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        std::filesystem::create_directories(folder);
        engine::Device::Reset();
        engine::Device::LoadConfig(DataDir() / "config/app.json");
        store = std::make_unique<engine::SettingsStore>(folder / "settings.db");
        engine::SettingsStore::SetCurrent(store.get());
        // Past the tutorial and the hint and shuffle introduction, whose hand and sparkles move
        // for as long as they are shown.
        PTQ::Preferences::SetIsTutorialCompleted(true);
        PTQ::Preferences::SetHintUnlockState(PTQ::UnlockState::Unused);
        PTQ::Preferences::SetShuffleUnlockState(PTQ::UnlockState::Unused);
        services = std::make_unique<PTQ::GameServices>(app, renderer, fonts, nullptr,
                                                       PTQ::GameServices::Setup{DataDir(), {}, true, false});
        services->UI().SetRedraw(redraw);
        PTQ::GameScenes::Register({DataDir(), services->Audio()});
        engine::SceneManager::LoadScene(PTQ::GameScenes::splash);
        app.RunUntil([] { return OnGamePage(); }, 20.0);
        // Long enough for the page's entrance and every tween it starts to end.
        app.Advance(10.0);
    }

    ~StillGamePage() {
        app.Shutdown();
        services.reset();
        PTQ::GameEvents::Clear();
        engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static bool OnGamePage() {
        const PTQ::GameController* controller = PTQ::GameController::Instance();
        const PTQ::ScreenManager* pages = PTQ::ScreenManager::Instance();
        return controller != nullptr && pages != nullptr && pages->IsScreenActive(PTQ::ScreenIDs::gameScreenID) &&
               controller->CurrentActiveLevel() && controller->CurrentActiveLevel()->Level() != nullptr;
    }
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
