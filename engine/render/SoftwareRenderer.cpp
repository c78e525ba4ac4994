/*
 * Owns an offscreen surface and passes frames to a DrawListPainter, which paints into it through a
 * SoftwarePaintDevice. A frame runs from BeginFrame through Draw calls to EndFrame; inFrame tracks
 * this so that a screenshot is refused halfway. The finished pixels stay in the surface, to be
 * saved or read one by one.
 */
#include "engine/render/SoftwareRenderer.h"
#include <SDL_image.h>
#include <stdexcept>
#include "engine/core/Log.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(std::shared_ptr<FontLibrary> fonts, Vec2i output) : output(output) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, output.x, output.y, 32, SDL_PIXELFORMAT_ARGB8888);
    // Thrown before anything else is made, so nothing is left to free.
    if (!surface) throw std::runtime_error(std::string("Cannot make an offscreen frame: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    // The device draws on the surface and the painter on the device, so they are made in this
    // order.
    device = std::make_unique<SoftwarePaintDevice>(surface);
    painter = std::make_unique<DrawListPainter>(*device, std::move(fonts));
}

SoftwareRenderer::~SoftwareRenderer() {
    // Torn down in reverse, so neither the painter nor the device outlives what it refers to.
    painter.reset();
    device.reset();
    SDL_FreeSurface(surface);
}

void SoftwareRenderer::BeginFrame(Color clear) {
    painter->BeginFrame(output, clear);
    inFrame = true;
}

void SoftwareRenderer::Draw(const DrawList& list) { painter->Draw(list); }

void SoftwareRenderer::EndFrame() {
    painter->EndFrame();
    inFrame = false;
}

bool SoftwareRenderer::SaveScreenshot(const std::string& path) {
    if (inFrame) {
        Log::Error("[Render] No finished frame to save to " + path);
        return false;
    }
    // IMG_SavePNG returns 0 on success.
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("[Render] Cannot save a screenshot to " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

TextureId SoftwareRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    return painter->CreateTexture(width, height, rgba);
}

bool SoftwareRenderer::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
    return painter->UpdateTexture(texture, rgba);
}

void SoftwareRenderer::ReleaseTexture(TextureId texture) { painter->ReleaseTexture(texture); }

Vec2i SoftwareRenderer::TextureSize(TextureId texture) const { return painter->TextureSize(texture); }

RenderStats SoftwareRenderer::Stats() const { return painter->Stats(); }

Color SoftwareRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color::Clear();
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    Uint32 value = 0;
    // Copies the four bytes out, which needs no particular alignment of the pointer; SDL then
    // unpacks them by the surface's own format.
    SDL_memcpy(&value, row + static_cast<std::size_t>(x) * 4, 4);
    Color color;
    SDL_GetRGBA(value, surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

} // namespace engine
