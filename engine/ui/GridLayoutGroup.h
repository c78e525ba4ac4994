#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, a fixed number of columns wide, filled row by row.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    int columns = 1;

    LayoutSizes Totals(int axis, std::span<const LayoutMath::Child> children) const override;
    std::vector<LayoutMath::Slot> Arrange(int axis, float size,
                                          std::span<const LayoutMath::Child> children) const override;
    bool ControlsChildSize(int) const override { return true; }

private:
    LayoutMath::Grid Settings() const;
};

} // namespace engine
