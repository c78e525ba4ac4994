#include "game/scenes/StartUpCalls.h"
#include <string>
#include "engine/core/Log.h"
#include "game/core/Preferences.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

void StartUpCalls::InitializeAds() {
    if (Preferences::HasAdConsentGiven()) {
        engine::Log::Info(std::string(TAG) + " InitializeAds: the ad service needs no start in this build");
        return;
    }
    engine::Log::Info("[AdMediation]Consent not given");
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr || !popups->HasPopup(PopupIDs::consentPopup)) {
        engine::Log::Error(std::string(TAG) + " no consent popup to ask for the consent");
        return;
    }
    popups->Show(PopupIDs::consentPopup);
}

void StartUpCalls::InitIAP() {
    engine::Log::Info(std::string(TAG) + " InitIAP: no purchase service in this build");
}

void StartUpCalls::ShowAchievementsUI() {
    engine::Log::Info(std::string(TAG) + " ShowAchivementsUI: no achievements view in this build");
}

void StartUpCalls::ShowMain() {
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr || screens->FindScreen(ScreenIDs::mainScreenID) == nullptr) {
        engine::Log::Error(std::string(TAG) + " no main screen to show");
        return;
    }
    screens->Show(ScreenIDs::mainScreenID);
}

} // namespace PTQ
