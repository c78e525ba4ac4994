#pragma once
#include <cstdint>
#include <span>
#include <string>
#include "engine/core/Vector2.h"
#include "engine/render/TextureId.h"

namespace engine {

class Renderer;

// Makes textures from image files' bytes (PNG), such as a picture fetched by a web request,
// in the renderer the game draws with. Decoding is quick for the small pictures the game
// fetches, so it runs on the main thread, where the renderer lives.
class TextureLoader {
public:
    // Set by the owner of the renderer; nullptr before the renderer goes.
    static void UseRenderer(Renderer* renderer);
    static bool HasRenderer();

    // NoTexture, with the reason in error, when the bytes are no PNG or no renderer is set.
    static TextureId FromPng(std::span<const std::uint8_t> bytes, std::string& error);
    static TextureId FromPng(Renderer& renderer, std::span<const std::uint8_t> bytes, std::string& error);
    // Nothing when the renderer has gone already.
    static void Release(TextureId texture);
    // In pixels; zero when the texture or the renderer is not there.
    static Vec2i Size(TextureId texture);
};

} // namespace engine
