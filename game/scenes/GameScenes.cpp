#include "game/scenes/GameScenes.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SplashScene.h"

namespace PTQ {

void GameScenes::Register() {
    engine::SceneManager::Register(splash, &SplashScene::Build);
    engine::SceneManager::Register(game, &GameScene::Build);
}

} // namespace PTQ
