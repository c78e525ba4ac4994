#include "engine/anim/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace engine {

void ApplyAnimatedProperty(GameObject& object, AnimatedProperty property, float value) {
    RectTransform& rect = object.transform();
    switch (property) {
    case AnimatedProperty::AnchoredPositionX:
        rect.SetAnchoredPosition({value, rect.AnchoredPosition().y});
        return;
    case AnimatedProperty::AnchoredPositionY:
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, value});
        return;
    case AnimatedProperty::ScaleX:
        rect.SetLocalScale({value, rect.LocalScale().y});
        return;
    case AnimatedProperty::ScaleY:
        rect.SetLocalScale({rect.LocalScale().x, value});
        return;
    case AnimatedProperty::Rotation:
        rect.SetRotation(value);
        return;
    case AnimatedProperty::RotationY:
        rect.SetRotationY(value);
        return;
    case AnimatedProperty::Width:
        rect.SetSizeDelta({value, rect.SizeDelta().y});
        return;
    case AnimatedProperty::Height:
        rect.SetSizeDelta({rect.SizeDelta().x, value});
        return;
    case AnimatedProperty::Active:
        if (object.ActiveSelf() != (value >= 0.5f)) object.SetActive(value >= 0.5f);
        return;
    }
}

std::string_view AnimatedPropertyName(AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::AnchoredPositionX: return "AnchoredPositionX";
    case AnimatedProperty::AnchoredPositionY: return "AnchoredPositionY";
    case AnimatedProperty::ScaleX: return "ScaleX";
    case AnimatedProperty::ScaleY: return "ScaleY";
    case AnimatedProperty::Rotation: return "Rotation";
    case AnimatedProperty::RotationY: return "RotationY";
    case AnimatedProperty::Width: return "Width";
    case AnimatedProperty::Height: return "Height";
    case AnimatedProperty::Active: return "Active";
    }
    return "";
}

} // namespace engine
