/*
 * Ties the engine's texture ids to SDL textures made on one borrowed SDL_Renderer. The device owns
 * those textures and destroys them in its destructor, so it has to go before the renderer does.
 */
#pragma once
#include <SDL.h>
#include <unordered_map>
#include "engine/render/PaintDevice.h"

namespace engine {

// Paints through an SDL_Renderer into whatever target it has set.
class SdlPaintDevice : public PaintDevice {
public:
    explicit SdlPaintDevice(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlPaintDevice() override;
    // A copy would hold the same SDL textures, and both destructors would destroy them.
    SdlPaintDevice(const SdlPaintDevice&) = delete;
    SdlPaintDevice& operator=(const SdlPaintDevice&) = delete;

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
        SDL_Texture* texture = nullptr;
        // Kept from creation, so that Copy and UpdateTexture know the target size and the row
        // length without asking SDL.
        Vec2i size;
    };

    SDL_Renderer* renderer;
    std::unordered_map<TextureId, Texture> textures;
};

} // namespace engine
