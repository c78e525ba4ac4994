/*
 * Relies on GameScenes::Register having already registered a builder under this name.
 */
#include "game/scenes/SplashHandOff.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameScenes.h"

namespace PTQ {

void SplashHandOff::Start() {
    engine::SceneManager::LoadSceneAsync(GameScenes::game);
}

} // namespace PTQ
