#pragma once
#include <cstdint>

namespace engine {

// A texture made by a renderer; 0 is "no texture".
using TextureId = std::uint32_t;
inline constexpr TextureId NoTexture = 0;

} // namespace engine
