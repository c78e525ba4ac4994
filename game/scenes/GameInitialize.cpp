/*
 * Raises the start-up flag in Awake, so it is already set when Start asks for the progress check,
 * and then acts on the states that come back through the event hub. Both the tutorial and the game
 * switch saving on. OnDestroy takes its own listener off before it empties the hub for everyone.
 */
#include "game/scenes/GameInitialize.h"
#include "engine/device/Device.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/scenes/StartUpCalls.h"
#include "game/sound/SoundHandler.h"

namespace PTQ {

void GameInitialize::Awake() {
    GameConstants::isStartingUp = true;
    engine::Device::SetMultiTouch(false);
    GameEvents::OnGameStateChanged.Add(this, &GameInitialize::OnGameStateChanged);
}

void GameInitialize::Start() {
    GameEvents::StartCheckingProgress();
}

void GameInitialize::OnDestroy() {
    GameEvents::OnGameStateChanged.Remove(this, &GameInitialize::OnGameStateChanged);
    GameEvents::Clear();
}

void GameInitialize::OnGameStateChanged(GameStates state) {
    switch (state) {
        case GameStates::Game:
            GameConstants::shouldSave = true;
            break;
        case GameStates::Tutorial:
            // The tutorial is entered without StartGameplay, so this case ends the start-up,
            // allows saving and brings up the music, purchases and main page itself.
            GameEvents::ProgressFetched();
            GameConstants::isStartingUp = false;
            GameConstants::shouldSave = true;
            SoundHandler::PlayMusic(SoundType::BG_MUSIC, false);
            StartUpCalls::InitIAP();
            StartUpCalls::ShowMain();
            break;
        case GameStates::Consent:
            if (AdMediationHandler* ads = AdMediationHandler::Instance()) {
                ads->InitializeAds();
            }
            break;
        case GameStates::DailyReward:
        case GameStates::AppUpdate:
            break;
    }
}

} // namespace PTQ
