/*
 * Build adds the services before it instantiates the splash screen; AddServices calls the two
 * other helpers, and their settings are read from files below setup.dataDir.
 */
#pragma once
#include <filesystem>
#include "game/scenes/SceneSetup.h"

namespace engine {
class Scene;
}

namespace PTQ {

// Composes the "Splash" scene.
class SplashScene {
public:
    static void Build(engine::Scene& scene, const SceneSetup& setup);

private:
    static void AddServices(engine::Scene& scene, const SceneSetup& setup);
    static void AddOnlineServices(engine::Scene& scene, const std::filesystem::path& data);
    static void AddAppHelpers(engine::Scene& scene, const std::filesystem::path& data);
};

} // namespace PTQ
