#pragma once
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

// A tappable widget: raises onClick when the pointer is pressed and released over it while
// it is interactable (its own flag and every fading group above it). While pressed it shows
// it: its target graphic takes the pressed colour, or the object shrinks a little, or both.
class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    enum class Transition { None, ColorTint, Scale, ColorTintAndScale };

    Transition transition = Transition::Scale;
    Color normalColor = Color::White();
    Color pressedColor{200, 200, 200, 255};
    Color disabledColor{160, 160, 160, 128};
    float pressedScale = 0.93f;
    UIEvent<> onClick;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // The own flag and the fading groups above both allow it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    // The graphic that changes colour; the object's own graphic unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void LateUpdate() override;
    void OnDisable() override;
    void ShowState();
    void Release();
    bool Tints() const { return transition == Transition::ColorTint || transition == Transition::ColorTintAndScale; }
    bool Scales() const { return transition == Transition::Scale || transition == Transition::ColorTintAndScale; }

    Graphic* target = nullptr;
    LifetimeToken targetToken;
    bool targetSet = false;
    bool interactable = true;
    bool pressed = false;
    Vec2 restScale{1.0f, 1.0f};
    enum class Shown { Unknown, Normal, Pressed, Disabled } shown = Shown::Unknown;
};

} // namespace engine
