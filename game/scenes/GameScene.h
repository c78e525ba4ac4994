#pragma once
#include "game/scenes/SceneSetup.h"

namespace engine {
class Scene;
}

namespace PTQ {

// Composes the "Game" scene.
class GameScene {
public:
    // Registers the scene's page templates and the daily-reward popup; once, before the scene is
    // first loaded.
    static void RegisterPages(const SceneSetup& setup);
    static void Build(engine::Scene& scene, const SceneSetup& setup);
};

} // namespace PTQ
