#pragma once
#include "engine/core/Component.h"

// The one host the game's countdowns run on. It outlives the scenes, so a countdown keeps going
// while screens come and go; a second host removes itself.
class TimerHandler : public engine::Component {
public:
    static TimerHandler* Instance() { return instance; }

private:
    void Awake() override;
    void OnDestroy() override;

    static inline TimerHandler* instance = nullptr;
};
