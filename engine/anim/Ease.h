#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Timing functions of tweens: progress 0..1 in, eased progress out (Back and Elastic overshoot).
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float EvaluateEase(Ease ease, float t);

// The names authored data uses: "Linear", "OutQuad", "InOutSine"...
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

} // namespace engine
