#pragma once
#include <SDL.h>
#include <memory>
#include <string>
#include "engine/render/DrawListPainter.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwarePaintDevice.h"

namespace engine {

// Draws frames offscreen into an RGBA surface on the CPU, through the same draw-list painter
// as the window, so no display is needed: tests, screenshots, capture tools.
class SoftwareRenderer : public Renderer {
public:
    // Throws std::runtime_error when the surface cannot be made.
    explicit SoftwareRenderer(std::shared_ptr<FontLibrary> fonts, Vec2i output = {540, 960});
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    Vec2i OutputSize() const override { return output; }
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) override;
    void ReleaseTexture(TextureId texture) override;
    Vec2i TextureSize(TextureId texture) const override;
    RenderStats Stats() const override;

    // A pixel of the frame; transparent black outside it.
    Color PixelAt(int x, int y) const;

private:
    Vec2i output;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SoftwarePaintDevice> device;
    std::unique_ptr<DrawListPainter> painter;
    bool inFrame = false;
};

} // namespace engine
