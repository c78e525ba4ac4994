#pragma once
#include "engine/core/Component.h"

namespace PTQ {

// Scales its object by the authored height-to-width aspect of the target screens: tall ones
// get tallScale, wide ones wideScale, the rest defaultScale.
class ResolutionFixerUI : public engine::Component {
public:
    float defaultScale = 1.0f;
    float tallScale = 0.8f;
    float wideScale = 1.0f;
    float aspect = 0.0f;

private:
    void Awake() override;
};

} // namespace PTQ
