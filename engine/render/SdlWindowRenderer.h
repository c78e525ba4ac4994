#pragma once
#include <SDL.h>
#include <memory>
#include <string>
#include "engine/render/DrawListPainter.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPaintDevice.h"
#include "engine/render/WindowOptions.h"

namespace engine {

// A resizable desktop window drawn with SDL_Renderer. Each frame is drawn into a texture of
// the window's size and then shown, so the last frame can still be saved after it is shown.
class SdlWindowRenderer : public Renderer {
public:
    // Opens the window; nullptr, with the reason in error and in the log, when there is no
    // display (or SDL cannot make a window or a renderer). SDL's invisible offscreen driver
    // counts as no display unless SDL_VIDEODRIVER names it.
    static std::unique_ptr<SdlWindowRenderer> Open(std::shared_ptr<FontLibrary> fonts, const WindowOptions& options,
                                                   std::string& error);
    ~SdlWindowRenderer() override;
    SdlWindowRenderer(const SdlWindowRenderer&) = delete;
    SdlWindowRenderer& operator=(const SdlWindowRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    Vec2i OutputSize() const override;
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) override;
    void ReleaseTexture(TextureId texture) override;
    Vec2i TextureSize(TextureId texture) const override;
    RenderStats Stats() const override;

    // For the input layer: which window SDL's events belong to, and the design area fitted
    // into the window's own units, in which SDL reports pointer positions (on high-density
    // screens these differ from output pixels).
    SDL_Window* Window() const { return window; }
    DesignViewport WindowViewport() const;

private:
    SdlWindowRenderer(SDL_Window* window, SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    void PrepareFrameTarget(Vec2i size);

    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* frameTarget = nullptr;
    Vec2i frameTargetSize;
    bool frameTargetTried = false;
    std::unique_ptr<SdlPaintDevice> device;
    std::unique_ptr<DrawListPainter> painter;
    bool inFrame = false;
    bool hasFrame = false;
};

} // namespace engine
