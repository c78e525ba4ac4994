#pragma once

namespace engine {
class ParticleSystem;
class UIBuilder;
}

namespace PTQ {

// One burst of confetti thrown up from the object and falling back, for a reward that opens.
class ConfettiBurst {
public:
    static engine::ParticleSystem& Add(const engine::UIBuilder& at);
};

} // namespace PTQ
