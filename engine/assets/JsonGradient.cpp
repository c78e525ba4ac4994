/*
 * Checks a JSON value step by step and builds a Gradient from it, giving nothing at the first part
 * that does not fit.
 */
#include "engine/assets/JsonGradient.h"
#include <cmath>
#include <string>
#include <nlohmann/json.hpp>

namespace engine {

std::optional<Gradient> JsonGradient::Read(const nlohmann::json& value) {
    if (!value.is_object())
        return std::nullopt;
    Gradient gradient;
    if (const auto direction = value.find("direction"); direction != value.end()) {
        // A direction that is not a string equals neither word, so it is refused as well.
        if (*direction == "horizontal")
            gradient.direction = Gradient::Direction::Horizontal;
        else if (*direction != "vertical")
            return std::nullopt;
    }
    const auto keys = value.find("keys");
    if (keys == value.end() || !keys->is_array() || keys->empty())
        return std::nullopt;
    float last = 0.0f;
    for (const nlohmann::json& key : *keys) {
        if (!key.is_object())
            return std::nullopt;
        const auto t = key.find("t");
        const auto color = key.find("color");
        if (t == key.end() || !t->is_number() || color == key.end() || !color->is_string())
            return std::nullopt;
        const float at = t->get<float>();
        const auto parsed = Color::FromHex(color->get<std::string>());
        // Because last starts at 0, the rising check also refuses negative positions. Equal
        // neighbours pass: 0, 0.5, 0.5, 1 is accepted, while 0.6 followed by 0.4 is not.
        if (!std::isfinite(at) || at < last || at > 1.0f || !parsed)
            return std::nullopt;
        last = at;
        gradient.positions.push_back(at);
        gradient.colors.push_back(*parsed);
    }
    return gradient;
}

} // namespace engine
