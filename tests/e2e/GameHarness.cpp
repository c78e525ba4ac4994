#include "tests/e2e/GameHarness.h"
#include <cstdlib>
#include <stdexcept>
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/scenes/GameScenes.h"

namespace PTQ {

namespace {

std::filesystem::path DataDir() {
    const char* dir = std::getenv("GLYPHSTEAD_DATA_DIR");
    return dir != nullptr ? dir : GLYPHSTEAD_SOURCE_DIR "/data";
}

std::filesystem::path MakeUserDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary user folder");
    }
    return pattern;
}

} // namespace

GameHarness::GameHarness()
    : userDir(MakeUserDir()), fonts(std::make_shared<engine::FontLibrary>(DataDir() / "fonts")) {
    if (const char* dir = std::getenv("GLYPHSTEAD_SCREENSHOTS"); dir != nullptr && *dir != '\0') {
        screenshotDir = dir;
        std::filesystem::create_directories(screenshotDir);
        renderer = std::make_unique<engine::SoftwareRenderer>(fonts);
    } else {
        renderer = std::make_unique<engine::NullRenderer>();
    }
    engine::Device::Reset();
    engine::Device::LoadConfig(DataDir() / "config/app.json");
    settings = std::make_unique<engine::SettingsStore>(userDir / "settings.db");
    engine::SettingsStore::SetCurrent(settings.get());
    services = std::make_unique<GameServices>(app, *renderer, fonts, nullptr, GameServices::Setup{DataDir(), {}, true, false});
    GameScenes::Register({DataDir(), services->Audio()});
}

GameHarness::~GameHarness() {
    app.Shutdown();
    services.reset();
    engine::SettingsStore::SetCurrent(nullptr);
    settings.reset();
    std::error_code ignored;
    std::filesystem::remove_all(userDir, ignored);
}

bool GameHarness::StartGame(double timeoutSeconds) {
    engine::SceneManager::LoadScene(GameScenes::splash);
    return app.RunUntil([] { return engine::SceneManager::ActiveScene().Name() == GameScenes::game; }, timeoutSeconds);
}

void GameHarness::Screenshot(const std::string& name) {
    if (screenshotDir.empty()) {
        return;
    }
    const std::filesystem::path file = screenshotDir / (name + ".png");
    if (!renderer->SaveScreenshot(file.string())) {
        engine::Log::Error("[GameHarness] could not save " + file.string());
    }
}

} // namespace PTQ
