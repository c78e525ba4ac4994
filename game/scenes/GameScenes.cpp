#include "game/scenes/GameScenes.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameScene.h"
#include "game/ui/CommonPopups.h"
#include "game/ui/PopupTuning.h"
#include "game/scenes/SplashScene.h"

namespace PTQ {

void GameScenes::Register(const SceneSetup& setup) {
    CommonPopups::Register(PopupTuning::Load(setup.dataDir / "config/popups.json"));
    engine::SceneManager::Register(splash, [setup](engine::Scene& scene) { SplashScene::Build(scene, setup); });
    GameScene::RegisterPages(setup);
    engine::SceneManager::Register(game, [setup](engine::Scene& scene) { GameScene::Build(scene, setup); });
}

} // namespace PTQ
