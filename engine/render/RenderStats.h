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
    // Textures drawn scaled in the last frame, standing in for a size in motion; a frame with
    // any wants one more after it, when the size has come to rest.
    std::size_t standInsDrawn = 0;
    std::size_t cachedBytes = 0;      // shape and text textures held for reuse
    std::size_t cacheByteBudget = 0;  // what they may hold once the frame drawn is done with
};

} // namespace engine
