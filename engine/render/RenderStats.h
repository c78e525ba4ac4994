#pragma once
#include <cstddef>

namespace engine {

// Counters a renderer keeps since it was made; tests and benchmarks read them.
struct RenderStats {
    std::size_t frames = 0;
    std::size_t texturesCreated = 0;      // every texture: caller's, shapes and text
    std::size_t shapeTexturesCreated = 0;
    std::size_t textTexturesCreated = 0;
    std::size_t texturesAlive = 0;
    std::size_t commandsDrawn = 0;        // in the last frame
};

} // namespace engine
