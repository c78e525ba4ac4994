/*
 * Answers the Renderer interface from memory: a map from each live texture id to its size, a set
 * of counters and an output size fixed at construction.
 */
#pragma once
#include <unordered_map>
#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing. Keeps the texture book and counters so headless runs behave like real ones.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Vec2i output = {540, 960});

    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    Vec2i OutputSize() const override { return output; }
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) override;
    void ReleaseTexture(TextureId texture) override;
    Vec2i TextureSize(TextureId texture) const override;
    RenderStats Stats() const override { return stats; }

private:
    Vec2i output;
    std::unordered_map<TextureId, Vec2i> textures;
    TextureId nextTexture = 1;
    RenderStats stats;
};

} // namespace engine
