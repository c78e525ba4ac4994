/*
 * Tracks the toggles that joined and switches the rest off when one goes on. Toggles register and
 * unregister themselves, so the list owns nothing.
 */
#include "engine/ui/ToggleGroup.h"
#include <algorithm>
#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* toggle) { return toggle->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> active;
    std::copy_if(toggles.begin(), toggles.end(), std::back_inserter(active),
                 [](const Toggle* toggle) { return toggle->IsOn(); });
    return active;
}

void ToggleGroup::OnDestroy() {
    // The toggles see the group gone through its token; nothing to tell them.
    toggles.clear();
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end())
        toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles, &toggle);
}

void ToggleGroup::TurnOthersOff(const Toggle& keep) {
    // Walks a copy, because SetIsOn runs listeners that may join or leave the group and so change
    // the list. Switching off never calls back here, so there is no recursion.
    for (Toggle* toggle : std::vector<Toggle*>(toggles))
        if (toggle != &keep && toggle->IsOn())
            toggle->SetIsOn(false);
}

} // namespace engine
