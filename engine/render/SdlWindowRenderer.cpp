#include "engine/render/SdlWindowRenderer.h"
#include <SDL_image.h>
#include "engine/core/FrameChanges.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Open(std::shared_ptr<FontLibrary> fonts,
                                                           const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display available (") + SDL_GetError() + "); run with --headless for no window";
        Log::Error("[Render] " + error);
        return nullptr;
    }
    // With no display SDL falls back on its invisible offscreen driver; only a caller who asks
    // for it by name (SDL_VIDEODRIVER) gets that instead of an error.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && *asked)) {
        error = "No display available (SDL found only its offscreen driver); run with --headless for no window";
        Log::Error("[Render] " + error);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("Cannot open the window: ") + SDL_GetError();
        Log::Error("[Render] " + error);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!renderer) {
        Log::Warning(std::string("[Render] No accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        error = std::string("Cannot draw into the window: ") + SDL_GetError();
        Log::Error("[Render] " + error);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(window, renderer, std::move(fonts)));
}

SdlWindowRenderer::SdlWindowRenderer(SDL_Window* window, SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : window(window),
      renderer(renderer),
      device(std::make_unique<SdlPaintDevice>(renderer)),
      painter(std::make_unique<DrawListPainter>(*device, std::move(fonts))) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Info(std::string("[Render] Window open on ") + (driver ? driver : "no driver") + ", drawing with " + info.name);
}

SdlWindowRenderer::~SdlWindowRenderer() {
    painter.reset();
    device.reset();
    if (frameTarget) SDL_DestroyTexture(frameTarget);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2i SdlWindowRenderer::OutputSize() const {
    Vec2i size;
    SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    return size;
}

DesignViewport SdlWindowRenderer::WindowViewport() const {
    Vec2i size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    return DesignViewport::Fit(size);
}

void SdlWindowRenderer::PrepareFrameTarget(Vec2i size) {
    if (frameTargetTried && frameTargetSize == size) return;
    if (frameTarget) SDL_DestroyTexture(frameTarget);
    frameTarget = nullptr;
    frameTargetSize = size;
    frameTargetTried = true;
    hasFrame = false;
    // A minimised window has no area to draw into; frames then go straight to the window.
    if (size.x <= 0 || size.y <= 0) return;
    frameTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!frameTarget) Log::Warning(std::string("[Render] Drawing straight to the window: ") + SDL_GetError());
}

void SdlWindowRenderer::BeginFrame(Color clear) {
    SDL_SetRenderTarget(renderer, nullptr);
    const Vec2i size = OutputSize();
    PrepareFrameTarget(size);
    if (frameTarget) SDL_SetRenderTarget(renderer, frameTarget);
    painter->BeginFrame(size, clear);
    inFrame = true;
}

void SdlWindowRenderer::Draw(const DrawList& list) { painter->Draw(list); }

void SdlWindowRenderer::EndFrame() {
    if (frameTarget) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, frameTarget, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    painter->EndFrame();
    inFrame = false;
    hasFrame = frameTarget != nullptr;
}

bool SdlWindowRenderer::SaveScreenshot(const std::string& path) {
    if (inFrame || !hasFrame) {
        Log::Error("[Render] No finished frame to save to " + path);
        return false;
    }
    const Vec2i size = frameTargetSize;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("[Render] Cannot save a screenshot: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderTarget(renderer, frameTarget);
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    const bool saved = read && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) Log::Error("[Render] Cannot save a screenshot to " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

TextureId SdlWindowRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    return painter->CreateTexture(width, height, rgba);
}

bool SdlWindowRenderer::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
    FrameChanges::Mark();
    return painter->UpdateTexture(texture, rgba);
}

void SdlWindowRenderer::ReleaseTexture(TextureId texture) { painter->ReleaseTexture(texture); }

Vec2i SdlWindowRenderer::TextureSize(TextureId texture) const { return painter->TextureSize(texture); }

RenderStats SdlWindowRenderer::Stats() const { return painter->Stats(); }

} // namespace engine
