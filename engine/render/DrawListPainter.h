#pragma once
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
#include "engine/render/PaintDevice.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShapeMask.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Turns draw lists into the primitives of a paint device. The window and the offscreen
// renderer share it, so both make the same frame. Shapes and text runs become cached
// textures; a frame in which nothing changed only copies them.
class DrawListPainter {
public:
    DrawListPainter(PaintDevice& device, std::shared_ptr<FontLibrary> fonts);
    ~DrawListPainter();
    DrawListPainter(const DrawListPainter&) = delete;
    DrawListPainter& operator=(const DrawListPainter&) = delete;

    void BeginFrame(Vec2i output, Color clear);
    void Draw(const DrawList& list);
    void EndFrame();

    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba);
    bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba);
    void ReleaseTexture(TextureId texture);
    Vec2i TextureSize(TextureId texture) const;
    RenderStats Stats() const;

private:
    struct CachedLayout {
        LaidOutText text;
        std::uint64_t lastUsedFrame = 0;
    };
    // A text run's texture; scale is above or below 1 when it stands in for another size.
    struct TextRunTexture {
        TextureId texture = NoTexture;
        float scale = 1.0f;
        bool outline = false;
    };
    class Pose;

    void DrawCommand(const DrawShape& shape);
    void DrawCommand(const DrawImage& image);
    void DrawCommand(const DrawMesh& mesh);
    void DrawCommand(const DrawText& text);
    void DrawCommand(const PushClip& clip);
    void DrawCommand(const PopClip& clip);

    void FillPlain(const DrawShape& shape);
    void FillMasked(const DrawShape& shape, const ShapeMask& mask, Color tint);
    void CopyAt(TextureId texture, Vec2 pixelOrigin, Vec2 pixelSize, Color tint, const Pose& pose, bool transformed);
    void AddQuad(const SDL_FPoint points[4], Vec2 uvFrom, Vec2 uvTo, SDL_Color color);
    void Flush(TextureId texture);

    TextureId AddTexture(Vec2i size, const std::uint32_t* argb);
    TextureId ShapeTexture(const ShapeMask& mask);
    TextRunTexture TextTexture(const TextStyle& style, int pixelSize, int outline, const std::string& run);
    const LaidOutText& LayoutFor(const DrawText& text);
    void DropOldestLayouts();
    void ApplyClip();

    PaintDevice& device;
    std::shared_ptr<FontLibrary> fonts;
    DesignViewport viewport;
    std::unordered_map<TextureId, Vec2i> textures;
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
