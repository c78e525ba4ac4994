#pragma once
#include "engine/core/Vector2.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
class UIBuilder;
}

namespace PTQ {

class AnimationCallback;

// The points dial of the level-complete and challenge end pages, off until a page plays it.
// The panel's clips: "IntelligenceLevelCompleteShow" grows it in and reports "ShowComplete",
// "Intro" grows it in and reports "finished", "IntelligenceLevelCompleteScoreFinished" pulses the
// count. The needle's triggers: "Freeze" holds it at the bottom, "Rotate" sweeps it while the
// points arrive, "Idle" settles it on its reading.
class LevelEndPointsDial {
public:
    struct Parts {
        engine::Animator& panelAnimator;
        AnimationCallback& relay;
        engine::Animator& needleAnimator;
        engine::RectTransform& star;
        engine::Text& points;
    };

    // A child "IntelligencePanel" of parent, centred y above the middle.
    static Parts Build(const engine::UIBuilder& parent, float y);
};

} // namespace PTQ
