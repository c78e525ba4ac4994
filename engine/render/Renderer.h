#pragma once
#include <cstdint>
#include <span>
#include <string>
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/DesignViewport.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextureId.h"

namespace engine {

// Draws frames of draw lists. A frame is BeginFrame, any number of Draw calls, EndFrame.
// Commands are in design units; Viewport() tells how they map into output pixels and back
// (a window's pointer positions are in window units: SdlWindowRenderer::WindowViewport).
// Main thread only.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawList& list) = 0;
    // Finishes the frame and shows it (a window) or keeps it (offscreen).
    virtual void EndFrame() = 0;

    // Writes the last finished frame as a PNG file; false (and logged) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    virtual Vec2i OutputSize() const = 0;
    DesignViewport Viewport() const { return DesignViewport::Fit(OutputSize()); }

    // A texture from width*height*4 bytes of straight RGBA, rows top first. NoTexture when
    // the size or the byte count is wrong.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) = 0;
    // New pixels for a live texture, of its own size (a scratch-off layer, a captured frame);
    // false, logged, when the texture is unknown or the byte count is wrong.
    virtual bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;
    // Size of a live texture, {0, 0} for an unknown one.
    virtual Vec2i TextureSize(TextureId texture) const = 0;

    virtual RenderStats Stats() const = 0;
};

} // namespace engine
