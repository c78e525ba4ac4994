#pragma once
#include "game/scenes/SceneSetup.h"

namespace PTQ {

// The game's two scenes: "Splash" (the long-lived services and the splash screen) and "Game"
// (everything else). The app and the end-to-end tests register them the same way.
class GameScenes {
public:
    static constexpr const char* splash = "Splash";
    static constexpr const char* game = "Game";

    // Registers both builders with the running app's SceneManager.
    static void Register(const SceneSetup& setup);
};

} // namespace PTQ
