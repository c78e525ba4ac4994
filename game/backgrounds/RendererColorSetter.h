#pragma once
#include "engine/render/DrawList.h"

namespace PTQ {

// The colour a background's sprite layers take over the day cycle.
class RendererColorSetter {
public:
    engine::Gradient gradient;

    engine::Color GetColor(float time) const { return gradient.ColorAt(time); }
};

} // namespace PTQ
