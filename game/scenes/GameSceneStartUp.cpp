#include "game/scenes/GameSceneStartUp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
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

void GameSceneStartUp::Start() {
    // Without the start-up progress check, entering the game is where saving becomes allowed,
    // as the end of that check would allow it.
    GameConstants::shouldSave = true;
    const ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr || screens->FindScreen(ScreenIDs::mainScreenID) != nullptr) {
        return;
    }
    engine::Log::Info(std::string(Tag) + " no main screen yet: play starts at once");
    GameEvents::PlayButtonClicked();
}

} // namespace PTQ
