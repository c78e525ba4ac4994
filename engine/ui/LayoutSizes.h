#pragma once

namespace engine {

// What an element asks of a layout along one axis: never less than min, preferred when there
// is room, and a share of what is left over in proportion to flexible.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;

    friend bool operator==(const LayoutSizes&, const LayoutSizes&) = default;
};

} // namespace engine
