#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutSizes.h"

namespace engine {

// Overrides what an object asks of the layout around it; a value below 0 leaves that one to
// the object's other parts (its text, its own layout group). Ignore layout takes the object
// out of its parent's layout group altogether.
class LayoutElement : public Component {
public:
    static constexpr float unset = -1.0f;

    float minWidth = unset, minHeight = unset;
    float preferredWidth = unset, preferredHeight = unset;
    float flexibleWidth = unset, flexibleHeight = unset;
    bool ignoreLayout = false;

    // The given sizes with this element's set values in their place.
    LayoutSizes Override(int axis, LayoutSizes sizes) const;
};

} // namespace engine
