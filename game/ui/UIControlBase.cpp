/*
 * Gives UI pieces their fading group and three effects built from short UIAnimation plays. Each
 * effect is a routine that starts a play, waits as long as that play lasts and starts the next on
 * the same property. The effects use separate properties and separate routines, so a shake, a
 * pulse and a twist can overlap.
 */
#include "game/ui/UIControlBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/localization/LocalizationHandler.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

// The group may be removed by someone else, as UIAnimation does with one it added, so the kept
// pointer is checked on each call and looked up again.
engine::CanvasGroup& UIControlBase::CG() {
    if (canvasGroup == nullptr || !canvasGroupToken.Alive() || canvasGroup->IsDestroyed()) {
        canvasGroup = GetComponent<engine::CanvasGroup>();
        if (canvasGroup == nullptr) {
            canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
        }
        canvasGroupToken = canvasGroup->Token();
    }
    return *canvasGroup;
}

std::string UIControlBase::GetLocalizedString(std::string_view key) {
    return Tormelin::Localization::LocalizationHandler::GetLocalizedString(key);
}

// Stopping the routine ends only the stepping; a move under way goes on until the next step takes
// it over. The resting place comes from the caller, so a restart in mid-swing does not shift it.
void UIControlBase::Shake(float restingX, int count, float force, float stepSeconds) {
    StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(Shaking(restingX, count, force, stepSeconds));
}

void UIControlBase::Pulse(engine::Vec2 restingScale, int count, float force, float stepSeconds) {
    StopRoutine(pulseRoutine);
    pulseRoutine = StartRoutine(Pulsing(restingScale, count, force, stepSeconds));
}

void UIControlBase::Twist(int count, float force, float stepSeconds) {
    StopRoutine(twistRoutine);
    twistRoutine = StartRoutine(Twisting(count, force, stepSeconds));
}

void UIControlBase::ShakeLeft(float restingX, float force, float stepSeconds) {
    MoveX(restingX - force, stepSeconds);
}

void UIControlBase::ShakeRight(float restingX, float force, float stepSeconds) {
    MoveX(restingX + force, stepSeconds);
}

// With restingX 100, force 10 and count 3, x goes to 90, 110, 90 and back to 100, four steps of
// time in all.
engine::Routine UIControlBase::Shaking(float restingX, int count, float force, float stepSeconds) {
    for (int step = 0; step < count; ++step) {
        if (step % 2 == 0) {
            ShakeLeft(restingX, force, stepSeconds);
        } else {
            ShakeRight(restingX, force, stepSeconds);
        }
        co_await engine::WaitForSeconds(stepSeconds);
    }
    MoveX(restingX, stepSeconds);
}

engine::Routine UIControlBase::Pulsing(engine::Vec2 restingScale, int count, float force, float stepSeconds) {
    // Growing and shrinking share one step: at 0.4 seconds each takes 0.2.
    const float half = stepSeconds * 0.5f;
    for (int beat = 0; beat < count; ++beat) {
        ScaleTo(restingScale * force, half);
        co_await engine::WaitForSeconds(half);
        ScaleTo(restingScale, half);
        co_await engine::WaitForSeconds(half);
    }
}

engine::Routine UIControlBase::Twisting(int count, float force, float stepSeconds) {
    UIAnimation::RotationZ(RectT(), 0.0f, -force, stepSeconds).Play();
    co_await engine::WaitForSeconds(stepSeconds);
    // The opening turn ended at -force, so even swings go to +force.
    for (int swing = 0; swing < count; ++swing) {
        RotateTo(swing % 2 == 0 ? force : -force, stepSeconds);
        co_await engine::WaitForSeconds(stepSeconds);
    }
    RotateTo(0.0f, stepSeconds);
}

void UIControlBase::MoveX(float to, float seconds) {
    UIAnimation::PositionX(RectT(), to, seconds).Play();
}

// A UIAnimation drives a single property, so the two axes need one each.
void UIControlBase::ScaleTo(engine::Vec2 to, float seconds) {
    UIAnimation::ScaleX(RectT(), to.x, seconds).Play();
    UIAnimation::ScaleY(RectT(), to.y, seconds).Play();
}

void UIControlBase::RotateTo(float degrees, float seconds) {
    UIAnimation::RotationZ(RectT(), degrees, seconds).Play();
}

} // namespace PTQ
