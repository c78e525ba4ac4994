#pragma once

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value per second); an infinite tangent on
// either side of a segment holds the earlier key's value until the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

} // namespace engine
