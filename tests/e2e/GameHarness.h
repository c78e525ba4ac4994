#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include "app/GameServices.h"
#include "engine/core/TestApp.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SettingsStore.h"

namespace PTQ {

// The whole game headless, wired as the binary wires it, on a virtual clock with a fresh user
// folder and settings store each time, and offline so no test reaches outside the machine.
// Input is injected through engine::Input. With GLYPHSTEAD_SCREENSHOTS=DIR set, frames are
// drawn offscreen and Screenshot saves them there.
class GameHarness {
public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::TestApp& App() { return app; }
    engine::SettingsStore& Settings() { return *settings; }
    const std::filesystem::path& UserDir() const { return userDir; }

    // Loads "Splash" and runs until "Game" is the active scene; false if it never gets there.
    bool StartGame(double timeoutSeconds = 10.0);
    // Saves the last drawn frame as DIR/name.png when screenshots are asked for.
    void Screenshot(const std::string& name);

private:
    std::filesystem::path userDir;
    std::filesystem::path screenshotDir;
    std::shared_ptr<engine::FontLibrary> fonts;
    engine::TestApp app;
    std::unique_ptr<engine::SettingsStore> settings;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<GameServices> services;
};

} // namespace PTQ
