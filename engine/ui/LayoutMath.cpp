/*
 * Turns plain numbers into sizes and offsets along one axis, without touching any object. For a
 * row or column, the totals and the placing both read each child through Effective, so the room a
 * group asks for and the room it hands out follow the same rules. The grid needs only a child
 * count, as its cells have a fixed size. Slots come back in the order of the children, and callers
 * match them by index.
 */
#include "engine/ui/LayoutMath.h"
#include <algorithm>

namespace engine {

// A child whose size the group does not control is rigid: its current size serves as both min and
// preferred. Expanding still gives it a flexible share of at least 1, so it gets a larger space to
// sit in while keeping its own size.
LayoutSizes LayoutMath::Effective(const Linear& group, int axis, const Child& child) {
    const bool control = axis == 0 ? group.controlWidth : group.controlHeight;
    const bool expand = axis == 0 ? group.expandWidth : group.expandHeight;
    LayoutSizes sizes = control ? child.sizes : LayoutSizes{child.currentSize, child.currentSize, 0.0f};
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    if (expand)
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LayoutMath::LinearTotals(const Linear& group, int axis, std::span<const Child> children) {
    const float padding = group.padding.Total(axis);
    LayoutSizes total{padding, padding, 0.0f};
    const bool across = axis != group.axis;
    for (const Child& child : children) {
        const LayoutSizes sizes = Effective(group, axis, child);
        // Across the group the largest child decides; along it the children add up. With padding
        // 20 in total, spacing 10 and children preferring 50 and 30, the group prefers 70 across
        // and 110 along.
        if (across) {
            total.min = std::max(total.min, sizes.min + padding);
            total.preferred = std::max(total.preferred, sizes.preferred + padding);
            total.flexible = std::max(total.flexible, sizes.flexible);
        } else {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        }
    }
    // The size is unsigned, so without the check for no children the subtraction would wrap round
    // to a huge number of gaps.
    if (!across && !children.empty()) {
        const float gaps = group.spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

std::vector<LayoutMath::Slot> LayoutMath::LinearArrange(const Linear& group, int axis, float groupSize,
                                                        std::span<const Child> children) {
    std::vector<Slot> slots;
    slots.reserve(children.size());
    const bool control = axis == 0 ? group.controlWidth : group.controlHeight;
    const float alignment = AlignmentOnAxis(group.alignment, axis);
    const float lead = group.padding.Leading(axis);
    const float inner = groupSize - group.padding.Total(axis);

    if (axis != group.axis) {
        for (const Child& child : children) {
            const LayoutSizes sizes = Effective(group, axis, child);
            const float upper = sizes.flexible > 0.0f ? groupSize : sizes.preferred;
            // A flexible child stretches to the padded room and no further, and one whose min
            // exceeds that room overflows. The inner max keeps the clamp's bounds in order. In a
            // group of 200 with padding 10 on each side, a child preferring 80 at alignment 0.5
            // starts at 10 + (180 - 80) * 0.5 = 60.
            const float space = std::clamp(inner, sizes.min, std::max(sizes.min, upper));
            const float start = lead + (inner - space) * alignment;
            if (control)
                slots.push_back({start, space});
            else
                slots.push_back({start + (space - child.currentSize) * alignment, child.currentSize});
        }
        return slots;
    }

    const LayoutSizes total = LinearTotals(group, axis, children);
    float position = lead;
    float perFlexible = 0.0f;
    const float surplus = groupSize - total.preferred;
    // Room beyond the preferred total goes to flexible children by share: 100 left over with
    // shares 1 and 3 adds 25 and 75. With no share to divide by, the children move together by the
    // alignment instead.
    if (surplus > 0.0f) {
        if (total.flexible == 0.0f)
            position = lead + surplus * alignment;
        else
            perFlexible = surplus / total.flexible;
    }
    // Below the preferred total every child gives up the same share of its room above min.
    const float towardsPreferred =
        total.min != total.preferred ? std::clamp((groupSize - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                                     : 0.0f;
    for (const Child& child : children) {
        const LayoutSizes sizes = Effective(group, axis, child);
        // With totals of min 100 and preferred 200 in a group of 150, the factor is 0.5, so a
        // child of min 20 and preferred 60 gets 40. In a group below the min total the factor is
        // 0, and the children keep their min and run over.
        const float size = sizes.min + (sizes.preferred - sizes.min) * towardsPreferred + sizes.flexible * perFlexible;
        if (control)
            slots.push_back({position, size});
        else
            slots.push_back({position + (size - child.currentSize) * alignment, child.currentSize});
        position += size + group.spacing;
    }
    return slots;
}

LayoutSizes LayoutMath::GridTotals(const Grid& grid, int axis, int childCount) {
    const int columns = std::max(1, grid.columns);
    // Rounds up, so 7 children in 3 columns make 3 rows.
    const int count = axis == 0 ? std::min(columns, std::max(childCount, 0)) : (childCount + columns - 1) / columns;
    const float cell = grid.cellSize[axis];
    const float spacing = grid.spacing[axis];
    // A grid asks for its full column width even while it has fewer children than columns,
    // so a row filling up does not make the grid grow.
    const int cells = axis == 0 ? (childCount > 0 ? columns : 0) : count;
    const float size = grid.padding.Total(axis) + cell * static_cast<float>(cells) +
                       spacing * static_cast<float>(std::max(0, cells - 1));
    return {size, size, 0.0f};
}

std::vector<LayoutMath::Slot> LayoutMath::GridArrange(const Grid& grid, int axis, float groupSize, int childCount) {
    std::vector<Slot> slots;
    if (childCount <= 0)
        return slots;
    slots.reserve(static_cast<std::size_t>(childCount));
    const int columns = std::max(1, grid.columns);
    const int rows = (childCount + columns - 1) / columns;
    const int cells = axis == 0 ? std::min(columns, childCount) : rows;
    const float cell = grid.cellSize[axis];
    const float spacing = grid.spacing[axis];
    // Only occupied columns count here, unlike in GridTotals, so a single short row is aligned by
    // its real width: 2 cells of 100 with spacing 10 use 210, and in a room of 320 at alignment
    // 0.5 they start 55 in. The early return above keeps the gap count from going negative.
    const float used = cell * static_cast<float>(cells) + spacing * static_cast<float>(cells - 1);
    const float inner = groupSize - grid.padding.Total(axis);
    const float start = grid.padding.Leading(axis) + (inner - used) * AlignmentOnAxis(grid.alignment, axis);
    for (int i = 0; i < childCount; ++i) {
        // Children fill row by row: with 3 columns, child 4 lands in column 1 of row 1, counting
        // from 0.
        const int index = axis == 0 ? i % columns : i / columns;
        slots.push_back({start + (cell + spacing) * static_cast<float>(index), cell});
    }
    return slots;
}

} // namespace engine
