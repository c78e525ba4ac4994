#pragma once
#include <span>
#include <vector>
#include "engine/core/Component.h"
#include "engine/ui/ChildAlignment.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/Padding.h"

namespace engine {

// Places its active children (those not ignoring layout) inside its rectangle; the layout
// pass asks it one axis at a time, widths first.
class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // What the group asks for along axis, given what its children ask for.
    virtual LayoutSizes Totals(int axis, std::span<const LayoutMath::Child> children) const = 0;
    // The children's places along axis inside a group size long.
    virtual std::vector<LayoutMath::Slot> Arrange(int axis, float size,
                                                  std::span<const LayoutMath::Child> children) const = 0;
    // Whether the group sets its children's size along axis (else only their place).
    virtual bool ControlsChildSize(int axis) const = 0;
};

} // namespace engine
