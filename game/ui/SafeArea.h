#pragma once
#include "engine/core/Component.h"
#include "engine/core/Rectangle.h"

namespace engine {
class RectTransform;
}

namespace PTQ {

// Fits its panel (its own rectangle unless set) to the part of the screen clear of notches and
// system bars, once, when it is created.
class SafeArea : public engine::Component {
public:
    engine::RectTransform* panel = nullptr;

protected:
    void Awake() override;
    // Anchors the panel to the safe rectangle (window pixels, y down); nothing when it is the
    // one applied last.
    void ApplySafeArea(engine::Rect area, bool top, bool bottom);

private:
    engine::Rect lastSafeArea;
};

} // namespace PTQ
