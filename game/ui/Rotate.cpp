/*
 * Adds to its own stored angle each frame, after a first update that only records the starting
 * rotation and turns nothing.
 */
#include "game/ui/Rotate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void Rotate::Update() {
    engine::RectTransform& rect = transform();
    if (!taken) {
        angle = {0.0f, rect.RotationY(), rect.WorldRotation()};
        taken = true;
        return;
    }
    angle.y += engine::Time::deltaTime * kDegreesPerSecond;
    rect.SetRotationY(angle.y);
}
