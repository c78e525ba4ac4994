#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "app/GameServices.h"
#include "engine/core/TestApp.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
class GameObject;
}
namespace PTQ {
class UIDailyRewardPopup;
}

// The whole game wired as the binary wires it, on a fresh profile in a temporary folder, started
// from "Splash", with the day's daily reward claimed when it is offered and play tapped on the
// main screen, until the game page shows a level.
struct BenchGame {
    using RendererMaker = std::function<std::unique_ptr<engine::Renderer>(std::shared_ptr<engine::FontLibrary>)>;

    // prepareProfile runs on the fresh profile before the services start (past the tutorial,
    // say); beforeStart once they are up, before the first scene loads.
    BenchGame(const std::string& name, const RendererMaker& makeRenderer, const std::function<void()>& prepareProfile,
              const std::function<void(BenchGame&)>& beforeStart = {});
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    static std::filesystem::path DataDir();
    // The number of the level on the game page, or -1 while the page or the level is not up.
    static int ShownLevel();
    // The main screen's play button once it has grown in and takes a tap, else nullptr.
    static engine::GameObject* PlayButtonAtRest();
    // A finger down and up on the play button, as the player starts a level.
    void TapPlay();
    // The daily-reward popup while it is open, else nullptr.
    static PTQ::UIDailyRewardPopup* OpenDailyReward();
    // Taps today's tile, then continue once it shows, and waits for the popup to go.
    void ClaimDailyReward();
    void Tap(const engine::GameObject& object);

    std::filesystem::path folder;
    std::shared_ptr<engine::FontLibrary> fonts;
    engine::TestApp app;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<PTQ::GameServices> services;
};
