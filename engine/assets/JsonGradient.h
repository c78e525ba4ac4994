#pragma once
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include "engine/render/DrawList.h"

namespace engine {

// A gradient written as data: {"direction": "vertical" | "horizontal", "keys": [{"t": 0.0,
// "color": "#RRGGBB" or "#RRGGBBAA"}, ...]}, keys rising in t within 0..1; the direction may be
// left out (vertical). Nothing for anything else, so a bad file is refused, not half-read.
class JsonGradient {
public:
    static std::optional<Gradient> Read(const nlohmann::json& value);
};

} // namespace engine
