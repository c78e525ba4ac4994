/*
 * Hands the group's settings to the shared grid arithmetic, once for the totals and once for the
 * slots on an axis.
 */
#include "engine/ui/GridLayoutGroup.h"

namespace engine {

LayoutMath::Grid GridLayoutGroup::Settings() const {
    LayoutMath::Grid grid;
    grid.padding = padding;
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    grid.columns = columns;
    grid.alignment = childAlignment;
    return grid;
}

// Only the number of children counts; their own sizes are ignored because each cell has the same
// size.
LayoutSizes GridLayoutGroup::Totals(int axis, std::span<const LayoutMath::Child> children) const {
    return LayoutMath::GridTotals(Settings(), axis, static_cast<int>(children.size()));
}

std::vector<LayoutMath::Slot> GridLayoutGroup::Arrange(int axis, float size,
                                                       std::span<const LayoutMath::Child> children) const {
    return LayoutMath::GridArrange(Settings(), axis, size, static_cast<int>(children.size()));
}

} // namespace engine
