/*
 * Keeps an on/off state, its mark and its group in step. Taps and setters end in Apply, the one
 * place that changes the state. The mark and group are raw pointers read through lifetime tokens,
 * so a destroyed one counts as none.
 */
#include "engine/ui/Toggle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    Apply(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Apply(value, false);
}

bool Toggle::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Toggle::SetMark(Graphic* graphic) {
    mark = graphic;
    markToken = graphic != nullptr ? graphic->Token() : LifetimeToken{};
    ShowMark();
}

ToggleGroup* Toggle::Group() const {
    return groupToken.Alive() ? group : nullptr;
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = Group())
        old->Unregister(*this);
    group = value;
    groupToken = value != nullptr ? value->Token() : LifetimeToken{};
    if (value != nullptr) {
        value->Register(*this);
        if (on)
            value->TurnOthersOff(*this);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable())
        return;
    ToggleGroup* inGroup = Group();
    // Guards taps only; SetIsOn(false) from code can still leave the group with none on.
    if (on && inGroup != nullptr && !inGroup->allowSwitchOff)
        return;
    SetIsOn(!on);
}

void Toggle::OnDestroy() {
    // The group holds raw pointers, so a dying toggle has to leave it.
    if (ToggleGroup* inGroup = Group())
        inGroup->Unregister(*this);
}

void Toggle::Apply(bool value, bool notify) {
    if (value == on) {
        ShowMark();
        return;
    }
    on = value;
    ShowMark();
    // The others go off before this toggle's listeners run, so they see a settled group.
    if (on) {
        if (ToggleGroup* inGroup = Group())
            inGroup->TurnOthersOff(*this);
    }
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::ShowMark() {
    if (Graphic* graphic = Mark())
        graphic->SetEnabled(on);
}

} // namespace engine
