#pragma once
#include <SDL.h>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/render/DesignViewport.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LaidOutText.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShapeMask.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Draws draw lists through an SDL_Renderer: the window and the offscreen renderer share it,
// so both make the same pixels. Shapes and text runs become cached textures; a frame in
// which nothing changed only copies them.
class SdlDrawer {
public:
    SdlDrawer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    void BeginFrame(PixelSize output, Color clear);
    void Draw(const DrawList& list);
    void EndFrame();

    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba);
    void ReleaseTexture(TextureId texture);
    PixelSize TextureSize(TextureId texture) const;
    RenderStats Stats() const;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        PixelSize size;
    };
    struct CachedLayout {
        LaidOutText text;
        std::uint64_t lastUsedFrame = 0;
    };
    class Pose;

    void DrawCommand(const DrawShape& shape);
    void DrawCommand(const DrawImage& image);
    void DrawCommand(const DrawMesh& mesh);
    void DrawCommand(const DrawText& text);
    void DrawCommand(const PushClip& clip);
    void DrawCommand(const PopClip& clip);

    void FillPlain(const DrawShape& shape);
    void FillMasked(const DrawShape& shape, const ShapeMask& mask, Color color, const Gradient* gradient);
    void AddGradientQuads(const Pose& pose, const Gradient& gradient, float alpha);
    void AddQuad(const Pose& pose, PointF from, PointF to, PointF uvFrom, PointF uvTo, const SDL_Color corners[4]);
    void AddQuad(const SDL_FPoint points[4], PointF uvFrom, PointF uvTo, const SDL_Color corners[4]);
    void Flush(SDL_Texture* texture);
    void CopyPixelExact(TextureId texture, PointF pixelOrigin, Color tint, const Pose& pose, bool transformed);

    TextureId AddTexture(SDL_Texture* texture, PixelSize size);
    SDL_Texture* Native(TextureId texture) const;
    TextureId ShapeTexture(const ShapeMask& mask);
    TextureId TextTexture(const DrawText& text, int pixelSize, int outline, const std::string& run);
    const LaidOutText& LayoutFor(const DrawText& text);
    void ApplyClip();

    SDL_Renderer* renderer;
    std::shared_ptr<FontLibrary> fonts;
    DesignViewport viewport;
    std::unordered_map<TextureId, Texture> textures;
    TextureId nextTexture = 1;
    TextureCache shapes;
    TextureCache texts;
    std::unordered_map<std::string, CachedLayout> layouts;
    std::vector<SDL_Rect> clips;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::uint64_t frame = 0;
    bool warnedNoFonts = false;
    RenderStats stats;
};

} // namespace engine
