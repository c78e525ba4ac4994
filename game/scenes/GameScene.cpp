#include "game/scenes/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace PTQ {

void GameScene::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("Game");
    root.transform().StretchToParent();
}

} // namespace PTQ
