#pragma once
#include "engine/core/Component.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class GameObject;
}

namespace PTQ {

// Carries an object round its parent's origin, counter-clockwise, a turn in about 3 s: the
// loading overlay's spinner.
class RotateAroundScript : public engine::Component {
public:
    static constexpr float kRadius = 50.0f;
    // Radians per second.
    static constexpr float kSpeed = 2.0f;

    bool startOnEnable = false;
    engine::GameObject* rotatingObject = nullptr;

    // Starting again while it turns starts the circle over, still one circle.
    void StartRotating();
    // The object stays where it is.
    void StopRotating();
    bool IsRotating() const { return circling.IsRunning(); }

private:
    void OnEnable() override;
    engine::Routine Circle();

    engine::RoutineHandle circling;
};

} // namespace PTQ
