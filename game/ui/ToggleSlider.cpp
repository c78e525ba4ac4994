/*
 * Builds and runs an on/off switch whose knob slides along a track. Pointer events go through
 * HandlePoint, which either drags the knob or changes the value by the side of the middle that was
 * touched. SetToggle stores and announces a value and then has MoveHandle take the knob to its
 * end. While the knob is dragged or animated, Update derives the look from its position; at rest
 * MoveHandle sets the look exactly.
 */
#include "game/ui/ToggleSlider.h"
#include <algorithm>
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

namespace {

engine::Color Blend(engine::Color from, engine::Color to, float t) {
    const auto channel = [t](std::uint8_t a, std::uint8_t b) {
        // The added half rounds to the nearest step instead of cutting off: from 0 to 255 at 0.5
        // gives 127.5, which becomes 128.
        return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t + 0.5f);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace

ToggleSlider& ToggleSlider::Build(const engine::UIBuilder& place, float handleAnimSpeed) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::Vec2 size = place.Object().transform().Size();
    // Leaves 8 units above and below the knob. The sizes are read once here, so the place must
    // already have its size when Build is called.
    const float knob = size.y - 16.0f;
    engine::Image& track = place.AddImage(engine::Color::White());
    track.SetCornerRadius(theme.Radius("pill"));

    // The labels sit on the side the knob leaves free.
    const auto label = [&](const char* name, const char* key, float side) -> engine::Text& {
        const engine::UIBuilder holder = place.Child(name);
        // On a 200 by 80 track the knob is 64 wide and the On label is 112 wide, centred at -32.
        // It therefore ends at 24, just short of the knob, which begins at 28 when on.
        holder.Anchor({0.5f, 0.5f}).At({side * knob * 0.5f, 0.0f}).Size({size.x - knob - 24.0f, size.y});
        engine::Text& text = holder.AddLabel(key, "caption");
        text.SetColor(theme.Palette("text"));
        text.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        text.SetBestFit(true, text.FontSize() * 0.6f, text.FontSize());
        holder.Object().AddComponent<Tormelin::Localization::LocalizedTextScript>(
            key, Tormelin::Localization::FontType::Bold);
        return text;
    };
    engine::Text& on = label("On", "toggle_on", -1.0f);
    engine::Text& off = label("Off", "toggle_off", 1.0f);

    const engine::UIBuilder area = place.Child("SlideArea");
    // Insets of half the height keep the knob inside the track at both ends: 200 by 80 leaves a
    // slide of 120, so the knob's centre runs from -60 to 60 and its edge stops 8 units before the
    // track's.
    area.Stretch({size.y * 0.5f, size.y * 0.5f, 0.0f, 0.0f});
    const engine::UIBuilder handle = area.Child("Handle");
    handle.Size({knob, knob});
    engine::Image& face = handle.AddCircle(theme.Palette("knob"));
    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    face.SetShadow(shadow.offset, shadow.color);
    face.SetRaycastTarget(false);

    ToggleSlider& slider = place.Object().AddComponent<ToggleSlider>();
    slider.handle = &handle.Object().transform();
    slider.handleSlideArea = &area.Object().transform();
    slider.handleAnimSpeed = handleAnimSpeed;
    slider.handleColorGraphic = &face;
    // Both ends use the same colour, so the blend in SetLook leaves a knob built here unchanged.
    slider.handleOnColor = theme.Palette("knob");
    slider.handleOffColor = theme.Palette("knob");
    slider.toggleBGGraphic = &track;
    slider.bgONColor = theme.Palette("toggleOn");
    slider.bgOFFColor = theme.Palette("toggleOff");
    slider.onText = &on;
    slider.offText = &off;
    slider.isOn = slider.defaultIsOn;
    // Places the knob directly, so building the slider does not call OnValueChanged.
    slider.MoveHandle(slider.SlideWidth() * (slider.isOn ? 0.5f : -0.5f), false);
    return slider;
}

void ToggleSlider::Awake() {
    isOn = defaultIsOn;
}

void ToggleSlider::SetToggle(bool on, bool animate) {
    isOn = on;
    // Called even when the value is the same as before, and ahead of the knob's move; the listener
    // already sees the new isOn.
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
        move.style = engine::Ease::OutCubic;
        move.OnAnimationFinished = [this, alive = Token()](engine::GameObject&) {
            if (!alive.Alive()) {
                return;
            }
            isHandleAnimating = false;
            // Ends on exactly 1 or 0, because SetLook gives the track its on look only at exactly
            // 1.
            SetLook(isOn ? 1.0f : 0.0f);
        };
        move.Play();
        return;
    }
    if (UIAnimation* running = UIAnimation::GetAnimation(handle->gameObject(), UIAnimation::Type::PositionX)) {
        // A move still running would otherwise carry the knob away from the position set here.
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
    // Measured from the middle of the slide area and held to its ends: on a slide of 120, a touch
    // 90 units to the right counts as 60.
    const float x = std::clamp(local->x - handleSlideArea->GetRect().Center().x, -half, half);
    // When the knob follows the pointer, dragging only moves it and the value is settled on
    // release. Otherwise the value changes as soon as the pointer is on the other side, even
    // before release.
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
        // Maps the knob's place to a range from 0 to 1: on a slide of 120, -60 gives 0, 0 gives
        // 0.5 and 30 gives 0.75. The width check above prevents a division by zero.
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
        // The track does not blend: at 0.75 the On label is at 0.75 alpha and the Off label at
        // 0.25, yet the track still has its off sprite and colour.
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
