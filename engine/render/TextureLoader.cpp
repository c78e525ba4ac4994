/*
 * Decodes PNG bytes with SDL_image into tightly packed RGBA rows and hands them to a Renderer,
 * which returns the texture id. The renderer comes from the caller or from one shared pointer that
 * UseRenderer sets; the pointer does not own it. Release and Size go through that shared pointer
 * even for textures made with an explicit renderer, so the ids given to them must belong to it.
 */
#include "engine/render/TextureLoader.h"
#include <SDL.h>
#include <SDL_image.h>
#include <memory>
#include <vector>
#include "engine/render/Renderer.h"

namespace engine {

namespace {

Renderer*& ActiveRenderer() {
    static Renderer* renderer = nullptr;
    return renderer;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

void TextureLoader::UseRenderer(Renderer* renderer) {
    ActiveRenderer() = renderer;
}

bool TextureLoader::HasRenderer() {
    return ActiveRenderer() != nullptr;
}

TextureId TextureLoader::FromPng(std::span<const std::uint8_t> bytes, std::string& error) {
    Renderer* renderer = ActiveRenderer();
    if (renderer == nullptr) {
        error = "no renderer to make the texture in";
        return NoTexture;
    }
    return FromPng(*renderer, bytes, error);
}

TextureId TextureLoader::FromPng(Renderer& renderer, std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no image bytes";
        return NoTexture;
    }
    // The stream reads straight from bytes without a copy, so the span has to stay valid until
    // decoding ends.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr || !IMG_isPNG(stream)) {
        if (stream != nullptr) {
            SDL_RWclose(stream);
        }
        error = "the bytes are not a PNG image";
        return NoTexture;
    }
    // IMG_isPNG puts the stream back where it was, so decoding starts at the signature.
    // IMG_LoadPNG_RW leaves the stream open, hence the close on success and failure alike.
    const SurfacePointer decoded(IMG_LoadPNG_RW(stream));
    SDL_RWclose(stream);
    if (!decoded) {
        error = std::string("the PNG image cannot be decoded: ") + IMG_GetError();
        return NoTexture;
    }
    // Byte order R, G, B, A whatever the machine's endianness, as the renderer takes it.
    const SurfacePointer rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = std::string("the PNG image cannot be converted: ") + SDL_GetError();
        return NoTexture;
    }
    const int width = rgba->w;
    const int height = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Surface rows may be padded, so pitch can exceed width * 4; copying row by row drops the
    // padding. At width 3 a row takes 12 bytes, and row 2 starts at byte 24 of pixels.
    for (int row = 0; row < height; ++row) {
        std::copy_n(source + static_cast<std::size_t>(row) * rgba->pitch, static_cast<std::size_t>(width) * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * width * 4);
    }
    const TextureId texture = renderer.CreateTexture(width, height, pixels);
    if (texture == NoTexture) {
        error = "the renderer refused the texture";
    }
    return texture;
}

void TextureLoader::Release(TextureId texture) {
    if (Renderer* renderer = ActiveRenderer(); renderer != nullptr && texture != NoTexture) {
        renderer->ReleaseTexture(texture);
    }
}

Vec2i TextureLoader::Size(TextureId texture) {
    Renderer* renderer = ActiveRenderer();
    return renderer == nullptr || texture == NoTexture ? Vec2i{} : renderer->TextureSize(texture);
}

} // namespace engine
