#pragma once
#include <functional>
#include "engine/render/Color.h"
#include "engine/render/TextureId.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
class UIBuilder;
}

namespace PTQ {

// The on/off switch of the settings: a knob sliding along a track, a track look per state and
// two cross-faded labels. A tap flips it; with a following knob the finger drags it and the side
// where the finger lifts decides. The owner sets the stored state and listens to OnValueChanged.
class ToggleSlider : public UIControlBase,
                     public engine::PointerDownHandler,
                     public engine::DragHandler,
                     public engine::PointerUpHandler {
public:
    // The knob; its anchored x runs from -w/2 (off) to +w/2 (on) of the slide area's width w.
    engine::RectTransform* handle = nullptr;
    engine::RectTransform* handleSlideArea = nullptr;
    // Seconds of the knob's move; 0 or less moves it at once.
    float handleAnimSpeed = 0.0f;
    bool handleFollowsMouse = false;
    engine::Graphic* handleColorGraphic = nullptr;
    engine::Color handleOnColor = engine::Color::White();
    engine::Color handleOffColor = engine::Color::White();
    engine::Image* toggleBGGraphic = nullptr;
    engine::TextureId bgONSprite = engine::NoTexture;
    engine::TextureId bgOFFSprite = engine::NoTexture;
    engine::Color bgONColor = engine::Color::White();
    // The track's colour whenever it is not fully on; white, as the off sprite carries the look.
    engine::Color bgOFFColor = engine::Color::White();
    engine::Graphic* onText = nullptr;
    engine::Graphic* offText = nullptr;
    // The authored starting state, until the owner sets the real one.
    bool defaultIsOn = true;
    std::function<void(bool isOn)> OnValueChanged;

    // Makes the placed object the theme's switch: a pill track in the on and off colours, a round
    // knob and the localized "toggle_on" and "toggle_off" labels.
    static ToggleSlider& Build(const engine::UIBuilder& place, float handleAnimSpeed = 0.2f);

    bool IsOn() const { return isOn; }
    // Tells OnValueChanged every time, also when the state stays the same.
    void SetToggle(bool on, bool animate);
    // The opposite state, animated.
    void Toggle();

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    void Awake() override;
    void Update() override;
    void HandlePoint(engine::Vec2 screen, bool dragEnded);
    void MoveHandle(float x, bool animate);
    float SlideWidth() const;
    float HandleX() const;
    // t runs from 0 with the knob at the off end to 1 at the on end.
    void SetLook(float t);

    bool isOn = true;
    bool isHandleMoving = false;
    bool isHandleAnimating = false;
};

} // namespace PTQ
