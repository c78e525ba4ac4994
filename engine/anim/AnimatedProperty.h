#pragma once
#include <optional>
#include <string_view>

namespace engine {

class GameObject;

// What a clip's track drives on its object. Active switches the object on at 0.5 and above.
// Alpha is the object's CanvasGroup (added when missing); the colour channels (0..1) are its
// Graphic's, FillAmount its Image's; without one the track does nothing.
enum class AnimatedProperty {
    AnchoredPositionX,
    AnchoredPositionY,
    ScaleX,
    ScaleY,
    Rotation,
    RotationY,
    Width,
    Height,
    Active,
    Alpha,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    FillAmount,
};

void ApplyAnimatedProperty(GameObject& object, AnimatedProperty property, float value);
// The names authored clips use, the enumerator's own: "AnchoredPositionX", "Alpha"...
std::string_view AnimatedPropertyName(AnimatedProperty property);
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);

} // namespace engine
