#include "engine/render/SoftwareRenderer.h"
#include <SDL_image.h>
#include <stdexcept>
#include "engine/core/Log.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(std::shared_ptr<FontLibrary> fonts, PixelSize output) : output(output) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, output.width, output.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        const std::string reason = std::string("Cannot make an offscreen frame: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        throw std::runtime_error(reason);
    }
    IMG_Init(IMG_INIT_PNG);
    drawer = std::make_unique<SdlDrawer>(renderer, std::move(fonts));
}

SoftwareRenderer::~SoftwareRenderer() {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void SoftwareRenderer::BeginFrame(Color clear) { drawer->BeginFrame(output, clear); }

void SoftwareRenderer::Draw(const DrawList& list) { drawer->Draw(list); }

void SoftwareRenderer::EndFrame() {
    // SDL queues drawing; flushing runs it into the surface.
    SDL_RenderFlush(renderer);
    drawer->EndFrame();
}

bool SoftwareRenderer::SaveScreenshot(const std::string& path) {
    SDL_RenderFlush(renderer);
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("[Render] Cannot save a screenshot to " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

TextureId SoftwareRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    return drawer->CreateTexture(width, height, rgba);
}

void SoftwareRenderer::ReleaseTexture(TextureId texture) { drawer->ReleaseTexture(texture); }

PixelSize SoftwareRenderer::TextureSize(TextureId texture) const { return drawer->TextureSize(texture); }

RenderStats SoftwareRenderer::Stats() const { return drawer->Stats(); }

Color SoftwareRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color::Clear();
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::size_t>(x) * 4, 4);
    Color color;
    SDL_GetRGBA(value, surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

} // namespace engine
