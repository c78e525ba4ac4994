/*
 * Carries a component's public fields over to LayoutMath, which does the arithmetic. The settings
 * are built afresh on each call, so a changed field counts from the next layout pass without any
 * notification.
 */
#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

LayoutMath::Linear LinearLayoutGroup::Settings() const {
    LayoutMath::Linear settings;
    settings.axis = axis;
    settings.padding = padding;
    settings.spacing = spacing;
    settings.alignment = childAlignment;
    settings.controlWidth = controlChildWidth;
    settings.controlHeight = controlChildHeight;
    settings.expandWidth = childForceExpandWidth;
    settings.expandHeight = childForceExpandHeight;
    return settings;
}

// The axis asked about may differ from the one the group runs along, which travels in the
// settings; LayoutMath compares the two.
LayoutSizes LinearLayoutGroup::Totals(int along, std::span<const LayoutMath::Child> children) const {
    return LayoutMath::LinearTotals(Settings(), along, children);
}

std::vector<LayoutMath::Slot> LinearLayoutGroup::Arrange(int along, float size,
                                                         std::span<const LayoutMath::Child> children) const {
    return LayoutMath::LinearArrange(Settings(), along, size, children);
}

} // namespace engine
