#pragma once
#include <vector>
#include "engine/core/Component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    // Whether a tap may turn the last toggle that is on off.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggles on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& Toggles() const { return toggles; }

private:
    friend class Toggle;

    void OnDestroy() override;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnOthersOff(const Toggle& keep);

    std::vector<Toggle*> toggles;
};

} // namespace engine
