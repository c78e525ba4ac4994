/*
 * Passes the game page's views to the gameplay controller on the same object as it wakes, so the
 * screen manager must have made the page by then. Without a controller it ends quietly; a missing
 * page or one of another type is logged.
 */
#include "game/scenes/GameSceneStartUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

void GameSceneStartUp::Awake() {
    GameController* controller = GetComponent<GameController>();
    const ScreenManager* screens = ScreenManager::Instance();
    const UIGameScreen* page =
        screens != nullptr ? dynamic_cast<const UIGameScreen*>(screens->FindScreen(ScreenIDs::gameScreenID)) : nullptr;
    if (controller == nullptr) {
        return;
    }
    if (page == nullptr) {
        engine::Log::Error(std::string(Tag) + " no game page for the gameplay controller: the level cannot be shown");
        return;
    }
    page->HandViewsTo(*controller);
}

} // namespace PTQ
