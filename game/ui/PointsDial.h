#pragma once
#include "engine/core/Vector2.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
class UIBuilder;
}

namespace PTQ {

// The points dial of the home and end pages: a round face whose needle turns by its own
// animator (each page gives it its clips), and under it a star and the points count.
class PointsDial {
public:
    struct Parts {
        engine::Animator& needleAnimator;
        engine::RectTransform& star;
        engine::Text& points;
    };

    // The dial hangs dialTop below the panel's top edge; the star and the count sit along its
    // bottom edge, the count pointsInset in from the left.
    static Parts Build(const engine::UIBuilder& panel, engine::Vec2 panelSize, float dialSize, engine::Vec2 needleSize,
                       float dialTop, float pointsInset);
};

} // namespace PTQ
