/*
 * Opens a window, picks a hardware or software SDL renderer for it and runs each frame through an
 * intermediate texture. Open acquires the video subsystem, window and renderer in turn and undoes
 * them if a later step fails. BeginFrame then points SDL at the frame texture, Draw passes lists
 * to the painter, and EndFrame copies the texture to the window and presents it. The texture keeps
 * its picture afterwards, which is what SaveScreenshot reads, between frames.
 */
#include "engine/render/SdlWindowRenderer.h"
#include <SDL_image.h>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include "engine/core/FrameChanges.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;

// A null renderer means none could be made; the reason is filled in even then.
struct Chosen {
    SDL_Renderer* renderer = nullptr;
    // Why this renderer, for the log.
    std::string reason;
};

// A GPU the kernel exposes to Mesa (a render node) or NVIDIA's own driver. Without one, any
// OpenGL on Linux can only be a software rasteriser, and starting one only to find that out
// costs a good part of the start-up.
bool HasGraphicsDevice() {
#if defined(__linux__)
    std::error_code error;
    // With an error code passed in, a missing /dev/dri gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error);
#else
    return true;
#endif
}

// The OpenGL implementation behind an OpenGL renderer; empty for any other renderer.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix covers SDL's OpenGL ES drivers too, such as opengles2.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl")) return {};
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time; if the function or its answer is missing, the name comes back empty
    // and the renderer is not taken for a software one.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The rasterisers Mesa draws with on the processor.
std::string_view SoftwareRasteriser(std::string_view glRenderer) {
    // Matches anywhere in the name, as Mesa adds details after it: "llvmpipe (LLVM ...)" gives
    // "llvmpipe". The view returned points at a literal, so it outlives the argument.
    for (const std::string_view known : std::array<std::string_view, 3>{"llvmpipe", "softpipe", "swrast"}) {
        if (glRenderer.find(known) != std::string_view::npos) return known;
    }
    return {};
}

// By index: a render driver named in SDL's hint would otherwise win over the flags. The window
// surface it draws into must be the display's own, not a texture of an OpenGL renderer.
SDL_Renderer* CreateSoftware(SDL_Window* window) {
    // Set before the renderer is made, because SDL reads the hint when it creates the window
    // surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::string_view(info.name) == "software")
            return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// Software is taken at once when asked for. Automatic avoids OpenGL that would run on the
// processor, first by looking for a device and then by the name of the renderer it got.
// Accelerated skips both tests and keeps whatever accelerated renderer SDL makes, turning to
// software if there is none.
Chosen ChooseRenderer(SDL_Window* window, const WindowOptions& options) {
    using Drawing = WindowOptions::Drawing;
    if (options.drawing == Drawing::Software) return {CreateSoftware(window), "as asked"};
    if (options.drawing == Drawing::Automatic && !HasGraphicsDevice())
        return {CreateSoftware(window), "no graphics device, so any OpenGL would be a software one"};
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!accelerated) {
        Log::Warning(std::string("[Render] No accelerated renderer (") + SDL_GetError() + "), drawing in software");
        return {CreateSoftware(window), "no accelerated one could be made"};
    }
    const std::string glRenderer = GlRendererName(accelerated);
    const std::string_view rasteriser = SoftwareRasteriser(glRenderer);
    if (options.drawing == Drawing::Automatic && !rasteriser.empty()) {
        // A window can have one renderer at a time, so this one must go before the software one is
        // made.
        SDL_DestroyRenderer(accelerated);
        return {CreateSoftware(window), "only " + std::string(rasteriser) + " is available"};
    }
    const std::string asked = options.drawing == Drawing::Accelerated ? "as asked" : "";
    // Accelerated on a renderer called X gives "as asked, X", Automatic just "X". Both parts can
    // be empty, and Open then leaves out the brackets.
    return {accelerated, asked + (!asked.empty() && !glRenderer.empty() ? ", " : "") + glRenderer};
}

} // namespace

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Open(std::shared_ptr<FontLibrary> fonts,
                                                           const WindowOptions& options, std::string& error) {
    // SDL counts these initialisations, so each failure below, and the destructor, gives back this
    // one with SDL_QuitSubSystem.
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
    // The size is in window units; with high DPI allowed, a 540x960 window on a display scaled by
    // two can have 1080x1920 output pixels.
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("Cannot open the window: ") + SDL_GetError();
        Log::Error("[Render] " + error);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Chosen chosen = ChooseRenderer(window, options);
    SDL_Renderer* renderer = chosen.renderer;
    if (!renderer) {
        error = std::string("Cannot draw into the window: ") + SDL_GetError();
        Log::Error("[Render] " + error);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Loads PNG support for SaveScreenshot.
    IMG_Init(IMG_INIT_PNG);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Taken from the renderer itself, as an accelerated request may have ended in software.
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::Info(std::string("[Render] Window open on ") + (driver ? driver : "no driver") + ", using the " +
              (software ? "software renderer" : std::string("accelerated renderer ") + info.name) +
              (chosen.reason.empty() ? "" : " (" + chosen.reason + ")"));
    // The constructor is private, out of reach of std::make_unique. From here the object owns the
    // window, the renderer and the video subsystem.
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(window, renderer, std::move(fonts)));
}

SdlWindowRenderer::SdlWindowRenderer(SDL_Window* window, SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : window(window),
      renderer(renderer),
      device(std::make_unique<SdlPaintDevice>(renderer)),
      painter(std::make_unique<DrawListPainter>(*device, std::move(fonts))) {}

SdlWindowRenderer::~SdlWindowRenderer() {
    // The painter works through the device, and the device's textures belong to the renderer, so
    // they are released in that order; destroying the renderer first would leave the device
    // freeing textures already gone.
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
    // A size is tried once, even if it fails, so a failed creation is neither repeated nor logged
    // on each frame until the size changes.
    if (frameTargetTried && frameTargetSize == size) return;
    if (frameTarget) SDL_DestroyTexture(frameTarget);
    frameTarget = nullptr;
    frameTargetSize = size;
    frameTargetTried = true;
    // The picture went with the old texture, so screenshots are refused until another frame ends.
    hasFrame = false;
    // A minimised window has no area to draw into; frames then go straight to the window.
    if (size.x <= 0 || size.y <= 0) return;
    frameTarget = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!frameTarget) Log::Warning(std::string("[Render] Drawing straight to the window: ") + SDL_GetError());
}

void SdlWindowRenderer::BeginFrame(Color clear) {
    // With a texture as target SDL reports that texture's size as the output size, so the window
    // has to be the target before it is measured. It also means the old frame texture is not in
    // use when it is replaced.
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
        // A clip left on the window would cut the copy of the frame.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, frameTarget, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
    painter->EndFrame();
    inFrame = false;
    // Without a frame texture the picture went straight to the window and nothing is kept to save.
    hasFrame = frameTarget != nullptr;
}

bool SdlWindowRenderer::SaveScreenshot(const std::string& path) {
    // During a frame the texture holds a half-drawn picture, and before the first one ends it
    // holds none.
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
    // Put back whether or not the read worked, so that later drawing does not land in the saved
    // frame.
    SDL_SetRenderTarget(renderer, nullptr);
    // The file is written just when the pixels were read, so a failed read leaves no blank picture
    // behind.
    const bool saved = read && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) Log::Error("[Render] Cannot save a screenshot to " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

TextureId SdlWindowRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    return painter->CreateTexture(width, height, rgba);
}

bool SdlWindowRenderer::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
    // New pixels change the picture while the draw lists stay the same. The mark comes before the
    // painter's answer, so a refused update marks the frame too.
    FrameChanges::Mark();
    return painter->UpdateTexture(texture, rgba);
}

void SdlWindowRenderer::ReleaseTexture(TextureId texture) { painter->ReleaseTexture(texture); }

Vec2i SdlWindowRenderer::TextureSize(TextureId texture) const { return painter->TextureSize(texture); }

RenderStats SdlWindowRenderer::Stats() const { return painter->Stats(); }

} // namespace engine
