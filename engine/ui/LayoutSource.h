#pragma once
#include "engine/ui/LayoutSizes.h"

namespace engine {

// A component that tells the layout what its object asks for. Widths are asked first, all
// the way through the tree; heights afterwards, when every width is known (wrapped text
// needs it).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual LayoutSizes LayoutSizesAlong(int axis) = 0;
};

} // namespace engine
