#include "game/scenes/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/core/InputHandler.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIGenericPopup.h"

namespace PTQ {

// Pages below popups, popups below the generic dialog and the toast (their canvases sort them).
void GameScene::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("Game");
    root.transform().StretchToParent();
    root.AddComponent<InputHandler>();

    engine::GameObject& pages = root.CreateChild("Screens");
    pages.transform().StretchToParent();
    pages.AddComponent<ScreenManager>();

    engine::GameObject& popups = root.CreateChild("Popups");
    popups.transform().StretchToParent();
    popups.AddComponent<PopupManager>();

    UIGenericPopup::MakeTemplate().Instantiate(&root);
    ToastManager::MakeTemplate().Instantiate(&root);
}

} // namespace PTQ
