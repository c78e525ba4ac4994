#pragma once
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}

namespace PTQ {

// Base of the game's own UI pieces (screens, popups, switches, list items, the board and the
// wheel): a fading group found on first use, the object's rectangle, localized texts, and small
// shake, pulse and twist effects run on the object's UIAnimation components.
class UIControlBase : public engine::Component {
public:
    // The object's fading group, added when it has none.
    engine::CanvasGroup& CG();
    engine::RectTransform& RectT() const { return transform(); }
    static std::string GetLocalizedString(std::string_view key);

    // A free flag for the deriving pieces: the page or popup is up.
    bool ScreenActive() const { return screenActive; }

    // Each effect stops its own earlier run first.
    // x swings to restingX - force and restingX + force in turn, count steps, then settles.
    void Shake(float restingX, int count, float force, float stepSeconds);
    // The scale grows to restingScale * force and back, count times, each half a step.
    void Pulse(engine::Vec2 restingScale, int count, float force, float stepSeconds);
    // Turns to -force, swings count times between +force and -force, then back to 0.
    void Twist(int count, float force, float stepSeconds);
    // Single shake steps.
    void ShakeLeft(float restingX, float force, float stepSeconds);
    void ShakeRight(float restingX, float force, float stepSeconds);

protected:
    bool screenActive = false;

private:
    engine::Routine Shaking(float restingX, int count, float force, float stepSeconds);
    engine::Routine Pulsing(engine::Vec2 restingScale, int count, float force, float stepSeconds);
    engine::Routine Twisting(int count, float force, float stepSeconds);
    void MoveX(float to, float seconds);
    void ScaleTo(engine::Vec2 to, float seconds);
    void RotateTo(float degrees, float seconds);

    engine::CanvasGroup* canvasGroup = nullptr;
    engine::LifetimeToken canvasGroupToken;
    engine::RoutineHandle shakeRoutine;
    engine::RoutineHandle pulseRoutine;
    engine::RoutineHandle twistRoutine;
};

} // namespace PTQ
