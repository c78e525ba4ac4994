#pragma once
#include "engine/core/Component.h"

namespace engine {

// Sizes its own object to what its content asks for (its layout group, its text), per axis.
class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    Fit Along(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
};

} // namespace engine
