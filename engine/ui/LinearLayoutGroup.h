#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, spaced apart; the group may set their sizes and hand them
// the room left over.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = false, controlChildHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    LayoutSizes Totals(int axis, std::span<const LayoutMath::Child> children) const override;
    std::vector<LayoutMath::Slot> Arrange(int axis, float size,
                                          std::span<const LayoutMath::Child> children) const override;
    bool ControlsChildSize(int axis) const override { return axis == 0 ? controlChildWidth : controlChildHeight; }

protected:
    explicit LinearLayoutGroup(int axis) : axis(axis) {}

private:
    LayoutMath::Linear Settings() const;

    int axis;
};

} // namespace engine
