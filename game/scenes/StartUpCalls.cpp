/*
 * Forwards start-up requests to singletons looked up afresh on each call, so no pointer is kept
 * that a scene load could leave dangling. A missing service costs a log line and an early return,
 * never a failure passed to the caller.
 */
#include "game/scenes/StartUpCalls.h"
#include <string>
#include "engine/core/Log.h"
#include "game/core/AchievementsHandler.h"
#include "game/monetization/IAPManager.h"
#include "game/ui/ScreenIDs.h"
#include "game/ui/ScreenManager.h"

namespace PTQ {

void StartUpCalls::InitIAP() {
    if (MobileTools::IAPManager* purchases = MobileTools::IAPManager::Instance()) {
        purchases->InitIAP();
        return;
    }
    engine::Log::Warning(std::string(TAG) + " InitIAP: no purchase service; nothing can be bought");
}

void StartUpCalls::ShowAchievementsUI() {
    if (AchievementsHandler* achievements = AchievementsHandler::Instance()) {
        achievements->ShowAchivementsUI();
        return;
    }
    engine::Log::Info(std::string(TAG) + " ShowAchivementsUI: no achievements service");
}

void StartUpCalls::ShowMain() {
    ScreenManager* screens = ScreenManager::Instance();
    // The null test comes first because FindScreen needs a manager; a manager without the main
    // page ends in the same error.
    if (screens == nullptr || screens->FindScreen(ScreenIDs::mainScreenID) == nullptr) {
        engine::Log::Error(std::string(TAG) + " no main screen to show");
        return;
    }
    screens->Show(ScreenIDs::mainScreenID);
}

} // namespace PTQ
