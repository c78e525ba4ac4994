#include "game/ui/ToggleSlider.h"
#include <algorithm>
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

namespace {

engine::Color Blend(engine::Color from, engine::Color to, float t) {
    const auto channel = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace

void ToggleSlider::Awake() {
    isOn = defaultIsOn;
}

void ToggleSlider::SetToggle(bool on, bool animate) {
    isOn = on;
    if (OnValueChanged) {
        OnValueChanged(on);
    }
    MoveHandle(SlideWidth() * (on ? 0.5f : -0.5f), animate);
}

void ToggleSlider::Toggle() {
    SetToggle(!isOn, true);
}

void ToggleSlider::MoveHandle(float x, bool animate) {
    if (handle == nullptr) {
        SetLook(isOn ? 1.0f : 0.0f);
        return;
    }
    if (animate && handleAnimSpeed > 0.0f) {
        isHandleAnimating = true;
        UIAnimation& move = UIAnimation::PositionX(*handle, x, handleAnimSpeed);
        move.style = UIAnimation::Style::EaseOut;
        move.OnAnimationFinished = [this, alive = Token()](engine::GameObject&) {
            if (!alive.Alive()) {
                return;
            }
            isHandleAnimating = false;
            SetLook(isOn ? 1.0f : 0.0f);
        };
        move.Play();
        return;
    }
    if (UIAnimation* running = UIAnimation::GetAnimation(handle->gameObject(), UIAnimation::Type::PositionX)) {
        running->Stop();
    }
    isHandleAnimating = false;
    handle->SetAnchoredPosition({x, 0.0f});
    SetLook(isOn ? 1.0f : 0.0f);
}

void ToggleSlider::OnPointerDown(const engine::PointerEvent& event) {
    isHandleMoving = true;
    HandlePoint(event.position, false);
}

void ToggleSlider::OnDrag(const engine::PointerEvent& event) {
    HandlePoint(event.position, false);
}

void ToggleSlider::OnPointerUp(const engine::PointerEvent& event) {
    isHandleMoving = false;
    HandlePoint(event.position, true);
}

void ToggleSlider::HandlePoint(engine::Vec2 screen, bool dragEnded) {
    if (handleSlideArea == nullptr) {
        return;
    }
    const std::optional<engine::Vec2> local = handleSlideArea->ScreenToLocal(screen);
    if (!local) {
        return;
    }
    const float half = SlideWidth() * 0.5f;
    const float x = std::clamp(local->x - handleSlideArea->GetRect().Center().x, -half, half);
    if (!dragEnded && handleFollowsMouse) {
        if (handle != nullptr) {
            handle->SetAnchoredPosition({x, 0.0f});
        }
        return;
    }
    if (x > 0.0f && !isOn) {
        SetToggle(true, true);
    } else if (x <= 0.0f && isOn) {
        SetToggle(false, true);
    } else if (dragEnded && handleFollowsMouse) {
        // Let go on the side it was already on: the knob goes back to its end.
        MoveHandle(half * (isOn ? 1.0f : -1.0f), true);
    }
}

void ToggleSlider::Update() {
    if (!isHandleMoving && !isHandleAnimating) {
        return;
    }
    const float width = SlideWidth();
    if (width > 0.0f) {
        SetLook((HandleX() + width * 0.5f) / width);
    }
}

float ToggleSlider::SlideWidth() const {
    return handleSlideArea != nullptr ? handleSlideArea->Size().x : 0.0f;
}

float ToggleSlider::HandleX() const {
    return handle != nullptr ? handle->AnchoredPosition().x : 0.0f;
}

void ToggleSlider::SetLook(float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    if (handleColorGraphic != nullptr) {
        handleColorGraphic->SetColor(Blend(handleOffColor, handleOnColor, clamped));
    }
    if (toggleBGGraphic != nullptr) {
        const bool fullyOn = t == 1.0f;
        toggleBGGraphic->SetSprite(fullyOn ? bgONSprite : bgOFFSprite);
        toggleBGGraphic->SetColor(fullyOn ? bgONColor : bgOFFColor);
    }
    if (onText != nullptr) {
        onText->SetAlpha(clamped);
    }
    if (offText != nullptr) {
        offText->SetAlpha(1.0f - clamped);
    }
}

} // namespace PTQ
