#pragma once
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace PTQ {

// A ring drawn by two half rings turned around its centre: the first covers the first half of
// the progress, the second the rest, each up to 180 degrees.
class ProgressRing : public engine::Component {
public:
    engine::RectTransform* firstHalf = nullptr;
    engine::RectTransform* secondHalf = nullptr;

    void SetProgress(float progress);

private:
    void Awake() override;
};

} // namespace PTQ
