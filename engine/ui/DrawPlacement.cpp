/*
 * Works out where an object lands on screen by combining its full transform with a y flip, then
 * walking up its ancestors for scale, turn and squash. The matrix places points exactly; the box
 * and pose describe the same object as an unturned quad plus a turn.
 */
#include "engine/ui/DrawPlacement.h"
#include <cmath>
#include <numbers>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"

namespace engine {

DrawPlacement DrawPlacement::For(const RectTransform& transform) {
    DrawPlacement placement;
    const float height = ScreenSpace::DesignRect().height;
    // Maps y to height - y: in a design 1000 high, y 300 becomes 700.
    const Affine2D flip{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, height};
    placement.localToDraw = flip * transform.LocalToDesign();
    placement.local = transform.GetRect();

    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    float squash = 1.0f;
    for (const GameObject* object = &transform.gameObject(); object != nullptr; object = object->Parent()) {
        const RectTransform& step = object->transform();
        scale = scale.Scale(step.LocalScale());
        rotation += step.Rotation();
        // A card turned 60 degrees about y keeps half its width; past 90 the factor turns
        // negative.
        squash *= std::cos(step.RotationY() * std::numbers::pi_v<float> / 180.0f);
    }
    placement.scales = {std::fabs(scale.x), std::fabs(scale.y)};
    placement.scale = placement.scales.y;
    // Negated because the y flip reverses the sense of a turn.
    placement.pose.rotationDegrees = -rotation;
    placement.pose.squashX = squash;
    placement.rect = placement.RectFor(placement.local);
    return placement;
}

Rect DrawPlacement::RectFor(const Rect& localRect) const {
    const Vec2 centre = localToDraw.Apply(localRect.Center());
    // The turn and squash live in the pose, so the size comes from the scales alone.
    const float width = localRect.width * scales.x;
    const float height = localRect.height * scales.y;
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

} // namespace engine
