#pragma once
#include <SDL.h>
#include <cstdint>
#include <unordered_map>
#include <vector>
#include "engine/render/PaintDevice.h"

namespace engine {

// Paints into an ARGB8888 surface on the CPU: fills, one-to-one copies with a tint, and
// triangles with per-vertex colour and bilinear texture sampling. Blending is straight
// alpha "over", as SDL_BLENDMODE_BLEND; shared triangle edges are drawn once.
class SoftwarePaintDevice : public PaintDevice {
public:
    // target must be ARGB8888 and outlive the device.
    explicit SoftwarePaintDevice(SDL_Surface* target);

    void Clear(Color color) override;
    void SetClip(const SDL_Rect* clip) override;
    void FillRect(const SDL_FRect& rect, SDL_Color color) override;
    void Copy(TextureId texture, SDL_Point at, SDL_Color tint) override;
    void CopyStretched(TextureId texture, const SDL_FRect& uv, const SDL_FRect& target, SDL_Color tint) override;
    void Geometry(TextureId texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices) override;
    bool CreateTexture(TextureId id, Vec2i size, const std::uint32_t* argb) override;
    bool UpdateTexture(TextureId id, const std::uint32_t* argb) override;
    void DestroyTexture(TextureId id) override;

private:
    struct Texture {
        Vec2i size;
        std::vector<std::uint32_t> pixels;
        bool opaque = false;
        bool white = false; // every visible texel white: a coverage mask
    };

    void Triangle(const Texture* texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    std::uint32_t* Row(int y) const;

    SDL_Surface* target;
    SDL_Rect clip;
    std::unordered_map<TextureId, Texture> textures;
};

} // namespace engine
