/*
 * Turns pointer events into a pressed state, shows it by tint, scale or both, and raises onClick
 * from the click event. A press stores the rest scale and Release puts it back, with the pressed
 * flag pairing the two. ShowState remembers the state last shown, so calling it every frame does
 * not set the colour again.
 */
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!interactable)
        Release();
    ShowState();
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

Graphic* Button::TargetGraphic() const {
    // Once a target is set, even to null, the object's own graphic is no longer used.
    if (targetSet)
        return targetToken.Alive() ? target : nullptr;
    return GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    target = graphic;
    targetToken = graphic != nullptr ? graphic->Token() : LifetimeToken{};
    targetSet = true;
    // Unknown equals no real state, so the new graphic gets its colour at once.
    shown = Shown::Unknown;
    ShowState();
}

void Button::OnPointerDown(const PointerEvent&) {
    // A second press would store the shrunken scale as the rest scale: 0.93, then about 0.865.
    if (!IsInteractable() || pressed)
        return;
    pressed = true;
    if (Scales()) {
        restScale = transform().LocalScale();
        transform().SetLocalScale(restScale * pressedScale);
    }
    ShowState();
}

void Button::OnPointerUp(const PointerEvent&) {
    Release();
    ShowState();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable())
        onClick.Invoke();
}

void Button::LateUpdate() {
    // A fading group above may have changed what the button allows.
    ShowState();
}

void Button::OnDisable() {
    Release();
    shown = Shown::Unknown;
}

void Button::Release() {
    if (!pressed)
        return;
    pressed = false;
    if (Scales())
        transform().SetLocalScale(restScale);
}

void Button::ShowState() {
    if (!Tints())
        return;
    const Shown now = !IsInteractable() ? Shown::Disabled : pressed ? Shown::Pressed : Shown::Normal;
    if (now == shown)
        return;
    Graphic* graphic = TargetGraphic();
    // The shown state stays unchanged here, so a later frame tries again.
    if (graphic == nullptr)
        return;
    shown = now;
    graphic->SetColor(now == Shown::Disabled ? disabledColor : now == Shown::Pressed ? pressedColor : normalColor);
}

} // namespace engine
