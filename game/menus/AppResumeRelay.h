#pragma once
#include <functional>
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"

namespace PTQ {

// Tells its owner when the app comes back from the background. It sits on an object that stays
// active, so an owner that is hidden by then (a popup put away) still hears it.
class AppResumeRelay : public engine::Component {
public:
    void Watch(engine::LifetimeToken owner, std::function<void()> onResume);

private:
    void OnApplicationPause(bool paused) override;

    engine::LifetimeToken ownerToken;
    std::function<void()> resumed;
};

} // namespace PTQ
