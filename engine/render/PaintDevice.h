#pragma once
#include <SDL.h>
#include <cstdint>
#include <span>
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/TextureId.h"

namespace engine {

// The few primitives the draw-list painter needs from whatever holds the pixels: a GPU
// renderer for the window, a CPU rasteriser for offscreen frames. Pixels are output pixels;
// textures are ARGB8888 with straight alpha and are sampled bilinearly.
class PaintDevice {
public:
    virtual ~PaintDevice() = default;

    virtual void Clear(Color color) = 0;
    // nullptr: no clipping.
    virtual void SetClip(const SDL_Rect* clip) = 0;
    virtual void FillRect(const SDL_FRect& rect, SDL_Color color) = 0;
    // The whole texture, one texel to one pixel, with its top-left at `at`.
    virtual void Copy(TextureId texture, SDL_Point at, SDL_Color tint) = 0;
    // The uv part of a texture (fractions of it) stretched over an upright rectangle of pixels.
    virtual void CopyStretched(TextureId texture, const SDL_FRect& uv, const SDL_FRect& target, SDL_Color tint) = 0;
    // Triangles with colours per vertex; NoTexture for untextured ones.
    virtual void Geometry(TextureId texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) = 0;

    // Rows top first, width*height pixels packed 0xAARRGGBB.
    virtual bool CreateTexture(TextureId id, Vec2i size, const std::uint32_t* argb) = 0;
    // New pixels of the texture's own size.
    virtual bool UpdateTexture(TextureId id, const std::uint32_t* argb) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
};

} // namespace engine
