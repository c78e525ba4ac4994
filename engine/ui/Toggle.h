#pragma once
#include "engine/core/Component.h"
#include "engine/core/LifetimeToken.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch flipped by a tap. Its mark graphic shows while on. In a group only one
// toggle is on at a time, and a tap on the one that is on keeps it on unless the group
// allows none.
class Toggle : public Component, public PointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return on; }
    // Tells the listeners only when the value changes.
    void SetIsOn(bool value);
    // The same without telling anyone, for showing a stored state.
    void SetIsOnWithoutNotify(bool value);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const;

    Graphic* Mark() const { return markToken.Alive() ? mark : nullptr; }
    void SetMark(Graphic* graphic);

    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& event) override;

private:
    friend class ToggleGroup;

    void OnDestroy() override;
    void Apply(bool value, bool notify);
    void ShowMark();

    bool on = false;
    bool interactable = true;
    Graphic* mark = nullptr;
    LifetimeToken markToken;
    ToggleGroup* group = nullptr;
    LifetimeToken groupToken;
};

} // namespace engine
