#pragma once

namespace PTQ {

// The wheel's authored layout for levels of one number of letters.
struct ScaleInfo {
    int letterCount = 0;
    // Scale of every letter tile.
    float letterScale = 1.0f;
    // Side of the square wheel; the letters sit on the circle it encloses.
    float rectTransformSize = 0.0f;
};

} // namespace PTQ
