#pragma once
#include "engine/render/Color.h"

namespace engine {
class ParticleSystem;
class UIBuilder;
}

namespace PTQ {

// A few seconds of sparks when a button arrives, not for as long as its page is up.
class ButtonSparkles {
public:
    static engine::ParticleSystem& Add(const engine::UIBuilder& at, engine::Color from, engine::Color to);
};

} // namespace PTQ
