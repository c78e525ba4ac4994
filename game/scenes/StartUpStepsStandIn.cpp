/*
 * Answers the update-check event for as long as the component lives, logging a line and clearing
 * the shared checkingUpdate flag.
 */
#include "game/scenes/StartUpStepsStandIn.h"
#include <string>
#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/scenes/StartUpCalls.h"

namespace PTQ {

void StartUpStepsStandIn::Awake() {
    GameEvents::OnCheckingForUpdate.Add(this, &StartUpStepsStandIn::OnCheckingForUpdate);
}

// Removes the same object and method pair that Awake added, so the event keeps no pointer to a
// destroyed component.
void StartUpStepsStandIn::OnDestroy() {
    GameEvents::OnCheckingForUpdate.Remove(this, &StartUpStepsStandIn::OnCheckingForUpdate);
}

void StartUpStepsStandIn::OnCheckingForUpdate() {
    engine::Log::Info(std::string(StartUpCalls::TAG) + " CheckForUpdate: no update check in this build");
    GameConstants::checkingUpdate = false;
}

} // namespace PTQ
