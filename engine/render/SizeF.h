#pragma once

namespace engine {

// A size in design units.
struct SizeF {
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(SizeF, SizeF) = default;
};

} // namespace engine
