/*
 * Writes one sampled number onto a game object, and translates between properties and the names
 * clips use for them. Animator::Sample calls ApplyAnimatedProperty with whatever a track's curve
 * gave, so writes repeat while a clip plays and must leave the object's other values alone.
 * ParseAnimatedProperty searches the names AnimatedPropertyName returns, so the two directions
 * cannot disagree.
 */
#include "engine/anim/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// The member pointer picks the channel. The whole colour is read, changed in that channel and
// written back, so a red track and an alpha track can run on one Graphic without undoing each
// other.
void SetChannel(GameObject& object, std::uint8_t Color::*channel, float value) {
    Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic == nullptr) return;
    Color color = graphic->GetColor();
    // Clamped before the cast because a curve can overshoot its keys: 1.2 would give 306, which
    // does not fit a byte, and becomes 255 instead. 0.5 gives 127.5, which lround takes to 128.
    color.*channel = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    graphic->SetColor(color);
}

} // namespace

void ApplyAnimatedProperty(GameObject& object, AnimatedProperty property, float value) {
    RectTransform& rect = object.transform();
    switch (property) {
    // The position, scale and size setters take both axes, so the axis not animated is read back
    // and passed along unchanged.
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
        // Called only on a real change, so a track holding 1 does not switch the object on again
        // at every sample.
        if (object.ActiveSelf() != (value >= 0.5f)) object.SetActive(value >= 0.5f);
        return;
    case AnimatedProperty::Alpha: {
        CanvasGroup* group = object.GetComponent<CanvasGroup>();
        if (group == nullptr) group = &object.AddComponent<CanvasGroup>();
        group->SetAlpha(value);
        return;
    }
    case AnimatedProperty::ColorR: SetChannel(object, &Color::r, value); return;
    case AnimatedProperty::ColorG: SetChannel(object, &Color::g, value); return;
    case AnimatedProperty::ColorB: SetChannel(object, &Color::b, value); return;
    case AnimatedProperty::ColorA: SetChannel(object, &Color::a, value); return;
    case AnimatedProperty::FillAmount:
        if (Image* image = object.GetComponent<Image>()) image->SetFillAmount(value);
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
    case AnimatedProperty::Alpha: return "Alpha";
    case AnimatedProperty::ColorR: return "ColorR";
    case AnimatedProperty::ColorG: return "ColorG";
    case AnimatedProperty::ColorB: return "ColorB";
    case AnimatedProperty::ColorA: return "ColorA";
    case AnimatedProperty::FillAmount: return "FillAmount";
    }
    return "";
}

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
    // FillAmount must stay the last enumerator and the values must run from 0 without gaps, or
    // some names would not be found. The match is exact, capitals included: "ScaleX" is found at i
    // = 2.
    for (int i = 0; i <= static_cast<int>(AnimatedProperty::FillAmount); ++i) {
        const auto property = static_cast<AnimatedProperty>(i);
        if (AnimatedPropertyName(property) == name) return property;
    }
    return std::nullopt;
}

} // namespace engine
