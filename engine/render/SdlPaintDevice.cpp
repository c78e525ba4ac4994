/*
 * Carries out the painter's primitives as SDL render calls and keeps the SDL textures behind the
 * engine's ids. CreateTexture fixes a texture's blending and filtering once; Copy and Geometry
 * then look it up by id and set its tint before drawing. Drawing with an unknown id does nothing.
 * SDL keeps blend mode, clip and tint between calls, so the methods set what they depend on.
 */
#include "engine/render/SdlPaintDevice.h"
#include <string>
#include "engine/core/Log.h"

namespace engine {

SdlPaintDevice::~SdlPaintDevice() {
    for (auto& [id, texture] : textures) SDL_DestroyTexture(texture.texture);
}

void SdlPaintDevice::Clear(Color color) {
    // Lifts a clip left by earlier drawing, so what follows reaches the whole target until SetClip
    // narrows it again.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer);
}

void SdlPaintDevice::SetClip(const SDL_Rect* clip) { SDL_RenderSetClipRect(renderer, clip); }

void SdlPaintDevice::FillRect(const SDL_FRect& rect, SDL_Color color) {
    // At alpha 255 blending would give the colour itself, so an opaque fill simply overwrites.
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &rect);
}

void SdlPaintDevice::Copy(TextureId id, SDL_Point at, SDL_Color tint) {
    const auto found = textures.find(id);
    if (found == textures.end()) return;
    SDL_SetTextureColorMod(found->second.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(found->second.texture, tint.a);
    const SDL_Rect target{at.x, at.y, found->second.size.x, found->second.size.y};
    SDL_RenderCopy(renderer, found->second.texture, nullptr, &target);
}

void SdlPaintDevice::CopyStretched(TextureId id, const SDL_FRect& uv, const SDL_FRect& target, SDL_Color tint) {
    // Geometry takes fractional texture coordinates, which RenderCopy's whole-texel source does not.
    const float right = target.x + target.w;
    const float bottom = target.y + target.h;
    // Top-left, top-right, bottom-left, bottom-right. A uv of x 0.25 and w 0.5 runs from 0.25 on
    // the left corners to 0.75 on the right ones.
    const SDL_Vertex corners[4] = {
        {{target.x, target.y}, tint, {uv.x, uv.y}},
        {{right, target.y}, tint, {uv.x + uv.w, uv.y}},
        {{target.x, bottom}, tint, {uv.x, uv.y + uv.h}},
        {{right, bottom}, tint, {uv.x + uv.w, uv.y + uv.h}},
    };
    // Two triangles that share the edge from top-right to bottom-left.
    const int quad[6] = {0, 1, 2, 1, 3, 2};
    Geometry(id, corners, quad);
}

void SdlPaintDevice::Geometry(TextureId id, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    SDL_Texture* texture = nullptr;
    if (id != NoTexture) {
        const auto found = textures.find(id);
        if (found == textures.end()) return;
        texture = found->second.texture;
        // Copy leaves its tint on the texture; here colour comes with the vertices, so the tint
        // goes back to neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        // Untextured triangles follow the renderer's draw blend mode, which Clear or an opaque
        // FillRect leaves at none; textured ones follow the mode set in CreateTexture.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

bool SdlPaintDevice::CreateTexture(TextureId id, Vec2i size, const std::uint32_t* argb) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (!texture) {
        Log::Error(std::string("[Render] Cannot create texture: ") + SDL_GetError());
        return false;
    }
    // The pitch is in bytes, four to a pixel with no padding: a row 100 pixels wide takes 400.
    SDL_UpdateTexture(texture, nullptr, argb, size.x * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures[id] = {texture, size};
    return true;
}

// No pixel count is passed in, so argb must hold as many pixels as the size recorded at creation.
bool SdlPaintDevice::UpdateTexture(TextureId id, const std::uint32_t* argb) {
    const auto found = textures.find(id);
    if (found == textures.end()) return false;
    if (SDL_UpdateTexture(found->second.texture, nullptr, argb, found->second.size.x * 4) != 0) {
        Log::Error(std::string("[Render] Cannot update texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlPaintDevice::DestroyTexture(TextureId id) {
    const auto found = textures.find(id);
    if (found == textures.end()) return;
    SDL_DestroyTexture(found->second.texture);
    textures.erase(found);
}

} // namespace engine
