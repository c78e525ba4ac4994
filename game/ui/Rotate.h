#pragma once
#include "engine/core/Component.h"

// Spins its object steadily about the vertical axis, 100 degrees a second, from wherever it
// was turned on its first frame.
class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    // The object's rotation as three angles (degrees): about x (not drawn), the vertical
    // axis and the depth axis.
    struct Angles {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };
    Angles angle;

private:
    void Update() override;

    bool taken = false;
};
