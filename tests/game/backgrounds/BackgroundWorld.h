#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/LogCapture.h"
#include "engine/core/Template.h"
#include "engine/core/TestApp.h"
#include "engine/render/Color.h"
#include "game/backgrounds/BackgroundHandler.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/game/core/TempSettingsStore.h"

namespace engine {
class GameObject;
}

namespace PTQ {

class GameController;

// A gameplay controller with four chapters (the tutorial, "Morning Meadow", "Quiet Brook" and
// "Pine Hollow", whose art is built in, and "Far Shore" from a pack not yet delivered), their
// background templates in the art library, tweens, a settings store and the clock at noon.
// Each background has a material "far" whose tint goes black to white over the day and a layer
// "near" whose colour goes red to blue.
struct BackgroundWorld {
    engine::TestApp app;
    TempSettingsStore settings;
    engine::test::TempFolder folder;
    engine::LogCapture log;
    GameController* controller = nullptr;

    BackgroundWorld();
    ~BackgroundWorld();

    static engine::Template Background(const std::string& name);
    static std::string BackgroundName(const std::string& chapter);

    // The shipped remote defaults with these values over them; a second call replaces the
    // table and raises RemoteDataFetched, as a fetch would.
    void UseRemote(const nlohmann::json& values);
    BackgroundHandler& MakeHandler(BackgroundHandler::Variant variant = BackgroundHandler::Variant{});

    // The "far" tint of a chapter's instance; its red channel reads the phase shown (0..255).
    static engine::Color FarTint(const engine::GameObject& background);
    static engine::Color NearColor(const engine::GameObject& background);
    // The player's next level is the first of this chapter (0: still in the tutorial).
    void PlayUpTo(int chapter);
    // The handler's slide, in world units (0 shown, -15 out of the way).
    float Depth() const;

    BackgroundHandler* handler = nullptr;
};

} // namespace PTQ
