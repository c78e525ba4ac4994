#pragma once
#include "app/SettingsSaveHook.h"
#include "engine/input/InputService.h"
#include "engine/ui/UIService.h"

namespace engine {
class App;
class InputSource;
class Renderer;
} // namespace engine

namespace PTQ {

// The layers the game's frame needs, plugged into an app in stage order: input, then the UI
// (events, layout, drawing into the renderer), tweens and clips, and the settings save after
// pause and quit. The game binary and the end-to-end tests wire the same set.
class GameServices {
public:
    // source: the desktop's events, or nullptr when a test injects input itself.
    GameServices(engine::App& app, engine::Renderer& renderer, engine::InputSource* source);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    engine::UIService& UI() { return ui; }

private:
    engine::App& app;
    engine::InputService input;
    engine::UIService ui;
    SettingsSaveHook saveHook;
};

} // namespace PTQ
