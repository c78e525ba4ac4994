#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontWeight.h"
#include "engine/render/TextStyle.h"

namespace engine {

// The look of the game in one place: palette, gradients, faces, text sizes, corner radii,
// spacing and shadows, read from data/config/theme.json. Screens ask it by name, so a
// colour changes everywhere at once. A name the theme lacks is logged once and drawn in
// magenta, so it shows at a glance.
class Theme {
public:
    struct Face {
        std::string face = "Comfortaa";
        FontWeight weight = FontWeight::Regular;
    };
    struct Shadow {
        Vec2 offset;
        Color color = Color::Clear();
    };

    // Nothing (logged with the reason) when the file cannot be read or a value is malformed.
    static std::optional<Theme> Load(const std::filesystem::path& file);
    static std::optional<Theme> Parse(std::string_view json, std::string_view source);

    // The theme screens take their looks from; an empty theme until one is set.
    static const Theme& Active();
    static void SetActive(Theme theme);

    Color Palette(std::string_view name) const;
    Gradient GradientOf(std::string_view name) const;
    Face FaceOf(std::string_view name) const;
    float TextSize(std::string_view name) const;
    float Radius(std::string_view name) const;
    float Spacing(std::string_view name) const;
    Shadow ShadowOf(std::string_view name) const;
    // A whole text style: face, size, colour and shadow from the named entry of textStyles.
    TextStyle TextStyleOf(std::string_view name) const;
    // The smallest side of anything the player taps.
    float TouchTarget() const { return touchTarget; }

private:
    struct StyleEntry {
        std::string face, size, color, shadow;
    };

    template <typename Map>
    const typename Map::mapped_type* Find(const Map& map, std::string_view kind, std::string_view name) const;

    std::map<std::string, Color, std::less<>> palette;
    std::map<std::string, Gradient, std::less<>> gradients;
    std::map<std::string, Face, std::less<>> faces;
    std::map<std::string, float, std::less<>> textSizes;
    std::map<std::string, float, std::less<>> radii;
    std::map<std::string, float, std::less<>> spacing;
    std::map<std::string, Shadow, std::less<>> shadows;
    std::map<std::string, StyleEntry, std::less<>> textStyles;
    float touchTarget = 132.0f;
    mutable std::set<std::string, std::less<>> reported;
};

} // namespace engine
