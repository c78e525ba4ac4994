#pragma once
#include <span>
#include <vector>
#include "engine/core/Vector2.h"
#include "engine/ui/ChildAlignment.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/Padding.h"

namespace engine {

// The arithmetic of the layout groups, apart from any object tree so it can be checked as a
// table. Axis 0 runs left to right, axis 1 top to bottom; offsets are from the group's
// top-left corner.
class LayoutMath {
public:
    // One child's place along an axis.
    struct Slot {
        float offset = 0.0f;
        float size = 0.0f;
        friend bool operator==(const Slot&, const Slot&) = default;
    };
    // A child as a linear layout sees it along one axis: what it asks for, and its size now
    // (kept when the group does not control the size).
    struct Child {
        LayoutSizes sizes;
        float currentSize = 0.0f;
    };
    struct Linear {
        int axis = 0;          // the axis the group runs along: 0 horizontal, 1 vertical
        Padding padding;
        float spacing = 0.0f;
        ChildAlignment alignment = ChildAlignment::UpperLeft;
        bool controlWidth = false, controlHeight = false;
        bool expandWidth = false, expandHeight = false;
    };
    struct Grid {
        Padding padding;
        Vec2 cellSize{100.0f, 100.0f};
        Vec2 spacing;
        int columns = 1;
        ChildAlignment alignment = ChildAlignment::UpperLeft;
    };

    // The group's own sizes along axis from its children.
    static LayoutSizes LinearTotals(const Linear& group, int axis, std::span<const Child> children);
    // Each child's slot along axis, the group being groupSize long on that axis.
    static std::vector<Slot> LinearArrange(const Linear& group, int axis, float groupSize,
                                           std::span<const Child> children);

    static LayoutSizes GridTotals(const Grid& grid, int axis, int childCount);
    static std::vector<Slot> GridArrange(const Grid& grid, int axis, float groupSize, int childCount);

private:
    static LayoutSizes Effective(const Linear& group, int axis, const Child& child);
};

} // namespace engine
