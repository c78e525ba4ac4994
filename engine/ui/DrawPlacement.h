#pragma once
#include "engine/core/Affine2D.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"

namespace engine {

class RectTransform;

// Where a graphic lands in a draw list: draw lists are in design units with y down, object
// spaces are y up. rect is the object's box around its on-screen centre, scaled but not
// turned; pose carries the turn and the card-flip squash.
struct DrawPlacement {
    Affine2D localToDraw;
    Rect local;
    Rect rect;
    QuadPose pose;
    // The scales added up through the ancestors; text sizes and line widths follow the vertical one.
    Vec2 scales{1.0f, 1.0f};
    float scale = 1.0f;

    static DrawPlacement For(const RectTransform& transform);
    // A point of the object's own space in draw space.
    Vec2 ToDraw(Vec2 local) const { return localToDraw.Apply(local); }
    // The same placement for a rectangle of the object's space (a fill, a mask).
    Rect RectFor(const Rect& localRect) const;
};

} // namespace engine
