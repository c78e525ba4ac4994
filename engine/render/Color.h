#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A straight (not premultiplied) 8-bit RGBA colour.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);
    // The rich-text colour names ("yellow", "red", ...), case-insensitive.
    static std::optional<Color> FromName(std::string_view name);

    // The same colour with its alpha multiplied by factor (clamped to 0..1).
    Color WithAlphaScaled(float factor) const;
    // Channel by channel; t is held to 0..1, as 8-bit channels cannot overshoot.
    static Color Lerp(Color from, Color to, float t);
    // Channel by channel product, alpha included: white leaves the colour as it is.
    Color TintedBy(Color tint) const;

    friend bool operator==(Color, Color) = default;
};

} // namespace engine
