#pragma once
#include <string_view>

namespace engine {

class GameObject;

// What a clip's track drives on its object. Active switches the object on at 0.5 and above.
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
};

void ApplyAnimatedProperty(GameObject& object, AnimatedProperty property, float value);
std::string_view AnimatedPropertyName(AnimatedProperty property);

} // namespace engine
