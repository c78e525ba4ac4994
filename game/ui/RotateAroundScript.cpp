/*
 * Runs one endless routine that places the object on a circle from an accumulated angle.
 */
#include "game/ui/RotateAroundScript.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"

namespace PTQ {

void RotateAroundScript::OnEnable() {
    if (startOnEnable) {
        StartRotating();
    }
}

void RotateAroundScript::StartRotating() {
    // Ends any earlier circle first, so two routines never move the object at once.
    StopRotating();
    circling = StartRoutine(Circle());
}

void RotateAroundScript::StopRotating() {
    StopRoutine(circling);
}

engine::Routine RotateAroundScript::Circle() {
    co_await engine::NextFrame();
    float angle = 0.0f;
    while (true) {
        // After 0.5 s the angle is 1 radian, which puts the object at about (27, 42).
        angle += kSpeed * engine::Time::deltaTime;
        if (rotatingObject != nullptr) {
            rotatingObject->transform().SetLocalPosition({kRadius * std::cos(angle), kRadius * std::sin(angle)});
        }
        co_await engine::NextFrame();
    }
}

} // namespace PTQ
