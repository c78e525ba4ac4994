/*
 * Draws one scene with the offscreen software renderer and in an SDL window, then compares the
 * pixels; further tests cover a machine without a display and a resized window. The path is Scene
 * to Draw to a saved screenshot, which is read back as RGBA and held against the offscreen frame.
 * Tests that need a window skip themselves when none opens or when it cannot do what they ask. The
 * SDL_VIDEODRIVER variable is shared by the whole process, so it is set just around the calls that
 * open a window.
 */
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include "RendererFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/render/SdlWindowRenderer.h"
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::testing {
namespace {

// One of everything: gradient backdrop, outlined and turned shapes, a squashed card, a
// stretched sprite, a clipped and turned outlined label, wrapped tagged text and a mesh.
DrawList Scene(TextureId sprite) {
    DrawList list;
    list.Rect({0, 0, 1080, 1920}, {40, 60, 90, 255}).gradient.colors = {{40, 60, 90, 255}, {90, 40, 80, 255}};
    // The reference is finished with before the next shape is added, so it is not used after the
    // list has grown.
    DrawShape& panel = list.RoundedRect({560, 80, 440, 200}, 60, Color::White());
    panel.gradient.colors = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    panel.outlineWidth = 8;
    list.Circle({80, 340, 300, 300}, {0, 200, 255, 255}).outlineWidth = 10;
    list.RoundedRect({500, 380, 300, 200}, 30, {200, 100, 255, 200}).pose.rotationDegrees = 20;
    list.RoundedRect({850, 380, 150, 200}, 20, {255, 100, 100, 255}).pose.squashX = 0.4f;
    list.Image(sprite, {80, 80, 400, 200}).repeat = {2.5f, 1.0f};
    TextStyle style;
    style.size = 72;
    list.Text("Ёлка ПРИВЕТ água ÇÃO", {60, 700, 960, 120}, style);
    // The same style object goes on to the later texts, so the order matters: the first label is
    // plain, while the tagged text and "Flip card" are bold, outlined, shadowed, wrapped and
    // centred.
    style.weight = FontWeight::Bold;
    style.outlineWidth = 4;
    style.shadow = true;
    style.wrap = true;
    style.horizontal = TextStyle::HorizontalAlign::Center;
    list.Text("Find <color=yellow>bonus</color> words to earn <color=#FF8800>coins</color>", {60, 840, 960, 300}, style);
    // The label's box runs from 100 to 500 across and 1420 to 1620 down, so this clip cuts it at
    // the top, right and bottom. The clip is popped before the mesh, which lies outside it.
    list.PushClipRect({100, 1450, 300, 100});
    list.Text("Flip card", {100, 1420, 400, 200}, style).pose.rotationDegrees = -15;
    list.PopClipRect();
    list.Mesh({{{600, 1500}, {255, 0, 0, 255}, {}}, {{1000, 1550}, {0, 255, 0, 255}, {}},
               {{700, 1900}, {0, 0, 255, 128}, {}}});
    return list;
}

// Squares of 4 by 4 texels that differ in red alone, 60 or 240. Texel (0,0) is dark, (4,0) is
// light and (4,4) is dark again.
std::vector<std::uint8_t> Checker() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(dark ? 60 : 240), 180, 90, 255});
        }
    }
    return rgba;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class WindowRendererTest : public RendererFixture {
protected:
    // A real display when there is one, else SDL's offscreen driver asked for by name.
    std::unique_ptr<SdlWindowRenderer> OpenWindow(std::string& error, WindowOptions options = {}) {
        // Must come before the first Open, since that call already loads the driver whose
        // allocations are to be ignored.
        IgnoreDriverAllocations();
        auto window = SdlWindowRenderer::Open(fonts, options, error);
        if (window) return window;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = SdlWindowRenderer::Open(fonts, options, error);
        unsetenv("SDL_VIDEODRIVER");
        return window;
    }

    // The window's last frame saved as a PNG and read back as RGBA pixels; null when either fails.
    static Surface Screenshot(SdlWindowRenderer& window, const std::string& fileName) {
        // Each caller passes a file name of its own, so tests running side by side do not read
        // each other's picture.
        const std::filesystem::path path = std::filesystem::temp_directory_path() / fileName;
        Surface shot(nullptr, &SDL_FreeSurface);
        if (!window.SaveScreenshot(path.string())) return shot;
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // Conversion gives a new surface in the byte order the comparisons read, with red
            // first. The loaded one is then freed here, and a failed conversion leaves the result
            // null.
            shot.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
        std::filesystem::remove(path);
        return shot;
    }

    // The checker scene drawn offscreen and in the window; the window's picture, read back.
    Surface DrawSceneInBoth(SdlWindowRenderer& window, const std::string& fileName) {
        const std::vector<std::uint8_t> checker = Checker();
        // A texture id belongs to the renderer that made it, so the scene is built twice from the
        // same pixels, once with each renderer's id.
        Render(Scene(renderer.CreateTexture(16, 16, checker)));
        const DrawList scene = Scene(window.CreateTexture(16, 16, checker));
        window.BeginFrame(Color::Black());
        window.Draw(scene);
        window.EndFrame();
        return Screenshot(window, fileName);
    }

    void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
        // Disable and enable calls are counted by the sanitizer and must balance, so this runs
        // only when a window was asked for.
        if (ignoringDriverAllocations) __lsan_enable();
#endif
        RendererFixture::TearDown();
    }

private:
    // The GL driver behind a window keeps some of its allocations until the process ends, so
    // leaks go unchecked from the first window to the end of the test.
    void IgnoreDriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        // The flag limits this to one call per test however many windows are opened, matching the
        // single enable in TearDown.
        if (!ignoringDriverAllocations) __lsan_disable();
        ignoringDriverAllocations = true;
#endif
    }

    bool ignoringDriverAllocations = false;
};

// Asks SDL which renderer it really created, since an option is just a request. If the query
// fails, the zeroed flags read as not software.
bool DrawsInSoftware(const SdlWindowRenderer& window) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(window.Window()), &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The largest and the summed difference of the colour channels within a region of two frames.
struct Difference {
    double total = 0.0;
    int worst = 0;
};

// The region is in output pixels and must lie inside both frames. Each pixel counts with its
// largest channel difference: off by 2, 5 and 1 in red, green and blue, it adds 5 to the total.
// Alpha is ignored. Rows are stepped by pitch because a surface may pad them.
Difference Compare(const SDL_Surface& shot, const SoftwareRenderer& offscreen, SDL_Rect region) {
    Difference difference;
    for (int y = region.y; y < region.y + region.h; ++y) {
        for (int x = region.x; x < region.x + region.w; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(shot.pixels) + y * shot.pitch + x * 4;
            const Color expected = offscreen.PixelAt(x, y);
            const int channel = std::max({std::abs(p[0] - expected.r), std::abs(p[1] - expected.g),
                                          std::abs(p[2] - expected.b)});
            difference.total += channel;
            difference.worst = std::max(difference.worst, channel);
        }
    }
    return difference;
}

// Puts an environment variable back as it was when the scope ends.
class EnvironmentOverride {
public:
    explicit EnvironmentOverride(const char* name) : name(name) {
        // The value is copied at once, because the pointer from getenv may stop being valid when
        // the environment changes. The optional keeps a variable set to an empty string apart from
        // one that was not set.
        if (const char* value = std::getenv(name)) saved = value;
        unsetenv(name);
    }
    ~EnvironmentOverride() {
        if (saved) setenv(name, saved->c_str(), 1);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name;
    std::optional<std::string> saved;
};

TEST_F(WindowRendererTest, NoDisplayIsReportedClearly) {
    const EnvironmentOverride driver("SDL_VIDEODRIVER");
    const EnvironmentOverride x11("DISPLAY");
    const EnvironmentOverride wayland("WAYLAND_DISPLAY");
    // The first round names a driver that does not exist. The second leaves the variable unset, so
    // SDL searches by itself and, with both display variables cleared, finds no display.
    for (const char* asked : {"no-such-display", ""}) {
        SCOPED_TRACE(asked);
        if (*asked) setenv("SDL_VIDEODRIVER", asked, 1);
        LogCapture log;
        std::string error;
        const auto window = SdlWindowRenderer::Open(fonts, {}, error);
        unsetenv("SDL_VIDEODRIVER");
        EXPECT_EQ(window, nullptr);
        EXPECT_NE(error.find("No display available"), std::string::npos) << error;
        EXPECT_TRUE(log.Contains("[Render] No display available"));
    }
}

TEST_F(WindowRendererTest, WindowDrawsTheSameFrameAsTheOffscreenRenderer) {
    std::string error;
    WindowOptions accelerated;
    accelerated.drawing = WindowOptions::Drawing::Accelerated;
    const auto window = OpenWindow(error, accelerated);
    if (!window) GTEST_SKIP() << error;
    // SDL may hand out its software renderer after all, and the limits below are too tight for
    // that one.
    if (DrawsInSoftware(*window)) GTEST_SKIP() << "no accelerated renderer here";
    // Half the 1080 by 1920 design in both directions, which matches the offscreen frame pixel for
    // pixel.
    ASSERT_EQ(window->OutputSize(), (Vec2i{540, 960}));

    const Surface shot = DrawSceneInBoth(*window, "glyphstead_window_frame.png");
    ASSERT_NE(shot, nullptr);

    double total = 0.0;
    int worst = 0;
    for (int y = 0; y < shot->h; ++y) {
        for (int x = 0; x < shot->w; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
            const Color offscreen = renderer.PixelAt(x, y);
            const int difference = std::max({std::abs(p[0] - offscreen.r), std::abs(p[1] - offscreen.g),
                                             std::abs(p[2] - offscreen.b)});
            total += difference;
            worst = std::max(worst, difference);
        }
    }
    // GPUs place edges and sample a little differently; the look must still agree.
    EXPECT_LT(total / (540.0 * 960.0), 1.0);
    EXPECT_LT(worst, 96);
}

// SDL's software renderer samples the nearest texel: upright shapes, gradients and text, the
// picture at rest, agree as closely as on a GPU; stretched and turned textures only roughly.
TEST_F(WindowRendererTest, SoftwareWindowDrawsTheUprightPartsAsTheOffscreenRenderer) {
    std::string error;
    WindowOptions software;
    software.drawing = WindowOptions::Drawing::Software;
    const auto window = OpenWindow(error, software);
    if (!window) GTEST_SKIP() << error;
    ASSERT_TRUE(DrawsInSoftware(*window));

    const Surface shot = DrawSceneInBoth(*window, "glyphstead_software_window_frame.png");
    ASSERT_NE(shot, nullptr);

    // Regions are in output pixels, half the design units used in Scene: the circle at 80, 340
    // with a size of 300 becomes 40, 170 with a size of 150. Moving a part in Scene means moving
    // its region here.
    const struct {
        const char* part;
        SDL_Rect region;
    } upright[] = {{"gradient panel", {280, 40, 240, 100}}, {"outlined circle", {40, 170, 150, 150}},
                   {"text", {20, 340, 500, 160}}, {"mesh", {290, 740, 210, 210}}, {"backdrop", {0, 500, 540, 200}}};
    for (const auto& [part, region] : upright) {
        SCOPED_TRACE(part);
        const Difference difference = Compare(*shot, renderer, region);
        // Colours blend across a triangle a shade differently.
        EXPECT_LT(difference.total / (region.w * region.h), 1.5);
        EXPECT_LT(difference.worst, 96);
    }
    // The whole frame includes the turned and stretched parts, hence a looser mean and no limit on
    // the worst pixel.
    EXPECT_LT(Compare(*shot, renderer, {0, 0, 540, 960}).total / (540.0 * 960.0), 3.0);
}

TEST_F(WindowRendererTest, ResizedWindowExtendsTheDesignCanvasSideways) {
    std::string error;
    const auto window = OpenWindow(error);
    if (!window) GTEST_SKIP() << error;
    SDL_SetWindowSize(window->Window(), 800, 960);
    // A window manager may ignore the request, so the size is read back before anything relies on
    // it.
    if (window->OutputSize() != Vec2i{800, 960}) GTEST_SKIP() << "this display does not resize windows";

    DrawList list;
    list.Rect({0, 0, 1080, 1920}, {255, 0, 0, 255});
    window->BeginFrame(Color::Black());
    window->Draw(list);
    window->EndFrame();
    // The height is unchanged at 960 pixels for 1920 units, a scale of 0.5, so 800 pixels of width
    // show 1600 units.
    EXPECT_FLOAT_EQ(window->Viewport().DesignArea().width, 1600.0f);
    EXPECT_FLOAT_EQ(window->WindowViewport().Scale(), 0.5f);

    const Surface shot = Screenshot(*window, "glyphstead_window_resized.png");
    ASSERT_NE(shot, nullptr);
    const auto red = [&](int x, int y) { return static_cast<const std::uint8_t*>(shot->pixels)[y * shot->pitch + x * 4]; };
    EXPECT_EQ(shot->w, 800);
    // The 1080 units of red cover pixels 0 to 540. Red at 60 and black at 560 show that the canvas
    // stays at the left edge and the extra room is added on the right; a centred canvas would
    // start at 130.
    EXPECT_EQ(red(60, 480), 255);
    EXPECT_EQ(red(530, 480), 255);
    EXPECT_EQ(red(560, 480), 0);
}

} // namespace
} // namespace engine::testing
