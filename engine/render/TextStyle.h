#pragma once
#include <string>
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/FontWeight.h"

namespace engine {

// How a text is set in its box. Sizes and offsets are in design units.
struct TextStyle {
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    std::string face = "Comfortaa";
    FontWeight weight = FontWeight::Regular;
    float size = 48.0f; // held to 1..4096
    Color color = Color::White();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    // Break lines at word boundaries to fit the box width ("\n" always breaks).
    bool wrap = false;
    // Use the largest size in [minSize, maxSize] whose layout fits the box.
    bool bestFit = false;
    float minSize = 12.0f;
    float maxSize = 96.0f;
    // Multiplies the face's line height.
    float lineSpacing = 1.0f;
    // <color=#RRGGBB>...</color> and <color=yellow>...</color> tags.
    bool richText = true;

    float outlineWidth = 0.0f;
    Color outlineColor = Color::Black();
    bool shadow = false;
    Vec2 shadowOffset{4.0f, 4.0f};
    Color shadowColor{0, 0, 0, 128};

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

} // namespace engine
