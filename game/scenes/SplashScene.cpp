#include "game/scenes/SplashScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scenes/SplashHandOff.h"

namespace PTQ {

void SplashScene::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("Splash");
    root.transform().StretchToParent();
    root.AddComponent<SplashHandOff>();
}

} // namespace PTQ
