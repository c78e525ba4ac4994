#pragma once
#include <algorithm>
#include <optional>
#include <string_view>

namespace PTQ::Tools {

// A straight-alpha colour in 0..1 per channel, kept in doubles so layered shading does not band
// before the image is written.
struct Paint {
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    double a = 1.0;

    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Paint> FromHex(std::string_view text);

    Paint WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // t = 0 gives this colour, 1 gives other, alpha included.
    Paint MixedWith(const Paint& other, double t) const {
        t = std::clamp(t, 0.0, 1.0);
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    Paint Lighter(double t) const { return MixedWith({1.0, 1.0, 1.0, a}, t); }
    Paint Darker(double t) const { return MixedWith({0.0, 0.0, 0.0, a}, t); }

    friend bool operator==(const Paint&, const Paint&) = default;
};

} // namespace PTQ::Tools
