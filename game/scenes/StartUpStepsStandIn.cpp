#include "game/scenes/StartUpStepsStandIn.h"
#include <string>
#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/scenes/StartUpCalls.h"

namespace PTQ {

void StartUpStepsStandIn::Awake() {
    GameEvents::OnCheckingForUpdate.Add(this, &StartUpStepsStandIn::OnCheckingForUpdate);
    GameEvents::OnCheckingDailyRewards.Add(this, &StartUpStepsStandIn::OnCheckingDailyRewards);
}

void StartUpStepsStandIn::OnDestroy() {
    GameEvents::OnCheckingForUpdate.Remove(this, &StartUpStepsStandIn::OnCheckingForUpdate);
    GameEvents::OnCheckingDailyRewards.Remove(this, &StartUpStepsStandIn::OnCheckingDailyRewards);
}

void StartUpStepsStandIn::OnCheckingForUpdate() {
    engine::Log::Info(std::string(StartUpCalls::TAG) + " CheckForUpdate: no update check in this build");
    GameConstants::checkingUpdate = false;
}

void StartUpStepsStandIn::OnCheckingDailyRewards() {
    engine::Log::Info(std::string(StartUpCalls::TAG) + " CheckDailyRewards: no daily reward in this build");
    GameConstants::isDailyRewardFinished = true;
}

} // namespace PTQ
