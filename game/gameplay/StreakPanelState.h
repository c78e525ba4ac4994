#pragma once

namespace PTQ {

// What the level end asks of the scene's points widget: whether its panel is still out for the
// points of the play. The widget lives in a library above the gameplay, so the scene hands the
// controller this much of it.
class StreakPanelState {
public:
    virtual bool IsStreakPanelActive() const = 0;

protected:
    ~StreakPanelState() = default;
};

} // namespace PTQ
