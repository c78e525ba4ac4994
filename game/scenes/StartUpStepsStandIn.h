#pragma once
#include "engine/core/Component.h"

namespace PTQ {

// Ends the update check of the starting-up routine at once, with a line in the log, so the
// routine goes on to the daily reward while no update service is in this build.
class StartUpStepsStandIn : public engine::Component {
private:
    void Awake() override;
    void OnDestroy() override;
    void OnCheckingForUpdate();
};

} // namespace PTQ
