/*
 * Each of the three sizes is replaced only where its override is zero or more, so an override of 0
 * counts as set and can lower a size.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

LayoutSizes LayoutElement::Override(int axis, LayoutSizes sizes) const {
    const float min = axis == 0 ? minWidth : minHeight;
    const float preferred = axis == 0 ? preferredWidth : preferredHeight;
    const float flexible = axis == 0 ? flexibleWidth : flexibleHeight;
    if (min >= 0.0f)
        sizes.min = min;
    if (preferred >= 0.0f)
        sizes.preferred = preferred;
    if (flexible >= 0.0f)
        sizes.flexible = flexible;
    return sizes;
}

} // namespace engine
