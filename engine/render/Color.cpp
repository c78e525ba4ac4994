/*
 * Parses colours from hex text or from a name and does arithmetic on 8-bit channels. Text that
 * cannot be read gives nullopt rather than a default colour, and the arithmetic rounds to the
 * nearest value instead of cutting off.
 */
#include "engine/render/Color.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace engine {
namespace {

// Reads the digits from the highest down: "a0" gives 10 * 16 + 0 = 160. The value fits a byte
// because the caller passes two digits at a time.
std::optional<std::uint8_t> HexByte(std::string_view two) {
    int value = 0;
    for (const char c : two) {
        value *= 16;
        if (c >= '0' && c <= '9') value += c - '0';
        else if (c >= 'a' && c <= 'f') value += c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') value += c - 'A' + 10;
        else return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Alpha starts at 255, so the seven-character form is opaque.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    // Channel i starts at character 1 + 2 * i: seven characters fill channels 0 to 2, nine fill 0
    // to 3.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const auto byte = HexByte(text.substr(1 + i * 2, 2));
        if (!byte) return std::nullopt;
        channels[i] = *byte;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> Color::FromName(std::string_view name) {
    // The entries must be in lower case, as the name is lowered before it is compared.
    static constexpr std::array<std::pair<std::string_view, Color>, 22> names{{
        {"aqua", {0, 255, 255, 255}},     {"black", {0, 0, 0, 255}},         {"blue", {0, 0, 255, 255}},
        {"brown", {165, 42, 42, 255}},    {"cyan", {0, 255, 255, 255}},      {"darkblue", {0, 0, 160, 255}},
        {"fuchsia", {255, 0, 255, 255}},  {"green", {0, 128, 0, 255}},       {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},   {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
        {"magenta", {255, 0, 255, 255}},  {"maroon", {128, 0, 0, 255}},      {"navy", {0, 0, 128, 255}},
        {"olive", {128, 128, 0, 255}},    {"orange", {255, 165, 0, 255}},    {"purple", {128, 0, 128, 255}},
        {"red", {255, 0, 0, 255}},        {"silver", {192, 192, 192, 255}},  {"white", {255, 255, 255, 255}},
        {"yellow", {255, 255, 0, 255}},
    }};
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [text, color] : names) {
        if (lower == text) return color;
    }
    return std::nullopt;
}

Color Color::TintedBy(Color tint) const {
    const auto channel = [](std::uint8_t a, std::uint8_t b) {
        // Adding 127 rounds the division to the nearest value: 128 by 128 gives 16511 / 255 = 64,
        // and 255 by b gives b exactly.
        return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
    };
    return {channel(r, tint.r), channel(g, tint.g), channel(b, tint.b), channel(a, tint.a)};
}

Color Color::Lerp(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const auto channel = [t](std::uint8_t a, std::uint8_t b) {
        // Worked in float, as the difference can be negative: from 200 to 100 at t = 0.25 gives
        // 175.
        const float fa = static_cast<float>(a);
        return static_cast<std::uint8_t>(std::lround(fa + (static_cast<float>(b) - fa) * t));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

Color Color::WithAlphaScaled(float factor) const {
    const float scaled = a * std::clamp(factor, 0.0f, 1.0f);
    return {r, g, b, static_cast<std::uint8_t>(std::lround(scaled))};
}

} // namespace engine
