/*
 * Turns a weight name into a FontWeight by lowercasing a copy and comparing it whole, so "Bold"
 * gives 700 while an unlisted name gives nullopt.
 */
#include "engine/render/FontWeight.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

std::optional<FontWeight> ParseFontWeight(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, FontWeight>, 4> names{{
        {"light", FontWeight::Light},
        {"regular", FontWeight::Regular},
        {"medium", FontWeight::Medium},
        {"bold", FontWeight::Bold},
    }};
    std::string lower(name);
    // std::tolower is undefined for negative char values other than EOF, hence the unsigned char
    // parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [text, weight] : names) {
        if (lower == text) return weight;
    }
    return std::nullopt;
}

} // namespace engine
