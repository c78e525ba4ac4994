/*
 * Draws command lists with the software renderer and reads back single pixels to check shapes,
 * clips, textures, meshes and poses. Most tests go through the fixture's Render, which wraps a
 * list in one whole frame, and At, which turns design units into output pixels. Others cover a
 * wider output, texture updates, screenshots and input that must be refused with a log message
 * while the rest of the frame is still drawn.
 */
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "RendererFixture.h"
#include "engine/core/LogCapture.h"

namespace engine::testing {
namespace {

constexpr Color Red{255, 0, 0, 255};
constexpr Color Green{0, 255, 0, 255};
constexpr Color Blue{0, 0, 255, 255};
constexpr Color Yellow{255, 255, 0, 255};
constexpr Color Black = Color::Black();

// Compares red, green and blue but not alpha. The tolerance is inclusive and applies to each
// channel by itself.
bool Near(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

struct Probe {
    Vec2 at; // design units
    Color expected;
    // Zero demands an exact match; gradients, tints and blended edges are given some room for
    // rounding and sampling.
    int tolerance = 0;
};

struct DrawCase {
    std::string name;
    // Takes the renderer as well as the list, because image cases must create their texture before
    // drawing it.
    std::function<void(DrawList&, Renderer&)> build;
    std::vector<Probe> probes;
};

// An 8x8 texture of quadrants: red, green on top; blue, yellow below.
TextureId Quadrants(Renderer& renderer) {
    constexpr int Size = 8;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const Color c = y < Size / 2 ? (x < Size / 2 ? Red : Green) : (x < Size / 2 ? Blue : Yellow);
            // Bytes go in as R, G, B, A, row by row from the top, which makes 8 * 8 * 4 = 256 in
            // all.
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return renderer.CreateTexture(Size, Size, rgba);
}

class SoftwareRendererTest : public RendererFixture {};

// One renderer draws all the cases, each in a new frame cleared to black, so Black is what an
// untouched pixel shows.
TEST_F(SoftwareRendererTest, ProbePixelsOfDrawCommands) {
    const std::vector<DrawCase> cases{
        {"filled rectangle",
         [](DrawList& list, Renderer&) { list.Rect({100, 100, 200, 100}, Red); },
         {{{200, 150}, Red}, {{90, 150}, Black}, {{310, 150}, Black}, {{200, 210}, Black}}},
        {"rounded corner is transparent outside the radius",
         [](DrawList& list, Renderer&) { list.RoundedRect({100, 100, 400, 300}, 80, Green); },
         {{{104, 104}, Black}, {{300, 250}, Green}, {{104, 250}, Green}, {{300, 104}, Green}}},
        {"a shape partly off the top-left edge keeps its visible part",
         [](DrawList& list, Renderer&) { list.RoundedRect({-200, -200, 400, 400}, 40, Green); },
         {{{2, 2}, Green}, {{150, 150}, Green}, {{210, 100}, Black}}},
        {"circle fills its centre, not its bounding corners",
         [](DrawList& list, Renderer&) { list.Circle({100, 100, 300, 300}, Blue); },
         {{{250, 250}, Blue}, {{110, 110}, Black}, {{390, 390}, Black}, {{250, 106}, Blue}}},
        {"vertical gradient runs from the first colour to the last",
         [](DrawList& list, Renderer&) {
             // Sets the colours alone, so the case also relies on vertical being the default
             // direction.
             list.Rect({0, 0, 200, 1000}, Red).gradient.colors = {Red, Green, Blue};
         },
         {{{100, 2}, Red, 8}, {{100, 500}, Green, 8}, {{100, 997}, Blue, 8}}},
        {"horizontal gradient on a rounded rectangle",
         [](DrawList& list, Renderer&) {
             // The probe at x 50 is about 0.05 along, where blue has already reached 13; hence the
             // tolerance of 16.
             DrawShape& shape = list.RoundedRect({0, 0, 1000, 200}, 40, Red);
             shape.gradient = {Gradient::Direction::Horizontal, {Red, Blue}};
         },
         {{{50, 100}, Red, 16}, {{950, 100}, Blue, 16}, {{2, 2}, Black}}},
        {"outline lies inside the edge, fill inside the outline",
         [](DrawList& list, Renderer&) {
             DrawShape& shape = list.RoundedRect({100, 100, 400, 400}, 40, Red);
             // The outline covers x 100 to 120 on the left side. The probe at 110 falls in its
             // middle, and the one at 96 shows that it does not spread outwards.
             shape.outlineWidth = 20;
             shape.outlineColor = Yellow;
         },
         {{{110, 300}, Yellow, 8}, {{300, 300}, Red}, {{96, 300}, Black}}},
        {"clip rectangle cuts what lies outside it",
         [](DrawList& list, Renderer&) {
             // The clip is as tall as the design canvas, so it cuts only sideways, at x 300.
             list.PushClipRect({0, 0, 300, 1920});
             list.Rect({100, 100, 400, 100}, Red);
             list.PopClipRect();
             list.Rect({100, 300, 400, 100}, Green);
         },
         {{{200, 150}, Red}, {{400, 150}, Black}, {{400, 350}, Green}}},
        {"nested clips intersect, and an empty intersection draws nothing",
         [](DrawList& list, Renderer&) {
             list.PushClipRect({0, 0, 300, 300});
             // Together with the outer clip this leaves the square from 200 to 300 on both axes.
             list.PushClipRect({200, 200, 400, 400});
             list.Rect({0, 0, 1080, 1920}, Red);
             list.PopClipRect();
             // Shares no area with the outer clip that is still in force. The empty result must
             // hide the fill, not count as having no clip.
             list.PushClipRect({500, 500, 100, 100});
             list.Rect({0, 0, 1080, 1920}, Green);
             list.PopClipRect();
             list.PopClipRect();
         },
         {{{250, 250}, Red}, {{150, 150}, Black}, {{350, 350}, Black}, {{550, 550}, Black}}},
        {"texture uv picks one quadrant",
         [](DrawList& list, Renderer& renderer) {
             // The uv is x, y, width and height as shares of the texture, so this is the lower
             // right quarter.
             list.Image(Quadrants(renderer), {100, 100, 200, 200}).uv = {0.5f, 0.5f, 0.5f, 0.5f};
         },
         {{{140, 140}, Yellow}, {{200, 200}, Yellow}, {{260, 260}, Yellow}, {{90, 200}, Black}}},
        {"repeat tiles the texture across the quad",
         [](DrawList& list, Renderer& renderer) {
             DrawImage& image = list.Image(Quadrants(renderer), {0, 0, 400, 200});
             // Takes the left half, red over blue, and lays it twice across 400 units. Each copy
             // is 200 wide, so x 50 and x 250 show the same colour.
             image.uv = {0.0f, 0.0f, 0.5f, 1.0f};
             image.repeat = {2.0f, 1.0f};
         },
         {{{50, 40}, Red}, {{250, 40}, Red}, {{50, 160}, Blue}, {{250, 160}, Blue}}},
        {"a uv scrolled past the texture's edge wraps round to its other side",
         [](DrawList& list, Renderer& renderer) { list.Image(Quadrants(renderer), {0, 0, 400, 200}).uv = {0.5f, 0.0f, 1.0f, 1.0f}; },
         {{{100, 40}, Green}, {{300, 40}, Red}, {{100, 160}, Yellow}, {{300, 160}, Blue}}},
        {"a uv scrolled far and backwards wraps the same way",
         [](DrawList& list, Renderer& renderer) {
             // Whole turns drop out: -3.5 wraps to 0.5 and 2.0 to 0, giving the same picture as
             // the case before.
             list.Image(Quadrants(renderer), {0, 0, 400, 200}).uv = {-3.5f, 2.0f, 1.0f, 1.0f};
         },
         {{{100, 40}, Green}, {{300, 40}, Red}, {{100, 160}, Yellow}, {{300, 160}, Blue}}},
        {"tint multiplies the texture",
         [](DrawList& list, Renderer& renderer) {
             // With no green in the tint, the green quadrant turns black and the yellow one red.
             list.Image(Quadrants(renderer), {0, 0, 200, 200}, {255, 0, 255, 255});
         },
         {{{50, 50}, Red, 6}, {{150, 50}, Black, 6}, {{150, 150}, Red, 6}}},
        {"rotation turns a quad about its centre",
         [](DrawList& list, Renderer&) { list.Rect({100, 450, 800, 100}, Red).pose.rotationDegrees = 90; },
         {{{500, 150}, Red}, {{500, 850}, Red}, {{150, 500}, Black}}},
        {"squash narrows a quad about its centre",
         [](DrawList& list, Renderer&) { list.Rect({100, 100, 800, 100}, Green).pose.squashX = 0.5f; },
         {{{500, 150}, Green}, {{320, 150}, Green}, {{250, 150}, Black}, {{750, 150}, Black}}},
        {"alpha is multiplied into the colour",
         [](DrawList& list, Renderer&) { list.Rect({0, 0, 200, 200}, Color::White()).pose.alpha = 0.5f; },
         {{{100, 100}, Color{128, 128, 128, 255}, 2}}},
        {"mesh colours blend between its vertices",
         [](DrawList& list, Renderer&) {
             // The two triangles share the edge from vertex 1 to vertex 2. The probe at 500,500
             // lies on it, where red and blue mix half and half.
             list.Mesh({{{0, 0}, Red, {}}, {{1000, 0}, Red, {}}, {{0, 1000}, Blue, {}}, {{1000, 1000}, Blue, {}}},
                       {0, 1, 2, 1, 3, 2});
         },
         {{{500, 10}, Red, 12}, {{500, 990}, Blue, 12}, {{500, 500}, Color{128, 0, 128, 255}, 12}}},
    };
    for (const DrawCase& drawCase : cases) {
        SCOPED_TRACE(drawCase.name);
        DrawList list;
        drawCase.build(list, renderer);
        Render(list);
        for (const Probe& probe : drawCase.probes) {
            const Color actual = At(probe.at.x, probe.at.y);
            EXPECT_TRUE(Near(actual, probe.expected, probe.tolerance))
                << "at " << probe.at.x << "," << probe.at.y << " got " << Describe(actual) << " expected "
                << Describe(probe.expected);
        }
    }
}

// The scale comes from the height, 960 / 1920 = 0.5, so 1000 pixels show 2000 design units. Design
// x 0 stays at the left edge: a 1080 wide rectangle ends at pixel 540, between the probes at 530
// and 560.
TEST_F(SoftwareRendererTest, AWideOutputExtendsTheDesignCanvasSideways) {
    SoftwareRenderer wide(fonts, {1000, 960});
    EXPECT_FLOAT_EQ(wide.Viewport().Scale(), 0.5f);
    EXPECT_FLOAT_EQ(wide.Viewport().DesignArea().width, 2000.0f);
    DrawList list;
    list.Rect({0, 0, 1080, 1920}, Red);
    wide.BeginFrame(Black);
    wide.Draw(list);
    wide.EndFrame();
    EXPECT_EQ(wide.PixelAt(100, 480), Red);
    EXPECT_EQ(wide.PixelAt(530, 480), Red);
    EXPECT_EQ(wide.PixelAt(560, 480), Black);
    const Vec2 design = wide.Viewport().ToDesign({270.0f, 480.0f});
    EXPECT_FLOAT_EQ(design.x, 540.0f);
    EXPECT_FLOAT_EQ(design.y, 960.0f);
}

TEST_F(SoftwareRendererTest, BadInputIsRefusedAndLogged) {
    LogCapture log;
    // A 2x2 texture needs 2 * 2 * 4 = 16 bytes.
    const std::vector<std::uint8_t> tooFew(10, 0);
    EXPECT_EQ(renderer.CreateTexture(2, 2, tooFew), NoTexture);

    DrawList list;
    // Index 7 points past the three vertices.
    list.Mesh({{{0, 0}, Red, {}}, {{100, 0}, Red, {}}, {{0, 100}, Red, {}}}, {0, 1, 7});
    // The stray pop comes before the push; the other way round they would pair up and neither
    // message would appear.
    list.PopClipRect();
    list.PushClipRect({0, 0, 100, 100});
    Render(list);
    EXPECT_TRUE(log.Contains("[Render] Texture of 2x2 given 10 bytes"));
    EXPECT_TRUE(log.Contains("[Render] Mesh indices"));
    EXPECT_TRUE(log.Contains("[Render] Clip rectangle popped"));
    EXPECT_TRUE(log.Contains("[Render] Draw list left 1 clip"));

    // The clip left open did not leak into the next list.
    DrawList next;
    // Lies wholly outside the 100 by 100 clip above, so a leaked clip would hide it.
    next.Rect({500, 500, 100, 100}, Green);
    Render(next);
    EXPECT_EQ(At(550, 550), Green);
}

TEST_F(SoftwareRendererTest, UpdatedTextureDrawsItsNewPixels) {
    const std::vector<std::uint8_t> red{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    // Fully transparent pixels, so after the update the blue background must show through.
    const std::vector<std::uint8_t> clear(16, 0);
    const TextureId texture = renderer.CreateTexture(2, 2, red);
    DrawList list;
    list.Image(texture, {0, 0, 200, 200});
    Render(list, Blue);
    EXPECT_EQ(At(100, 100), Red);

    ASSERT_TRUE(renderer.UpdateTexture(texture, clear));
    // The same list is drawn again without being rebuilt: it names the texture by id and so picks
    // up the new pixels.
    Render(list, Blue);
    EXPECT_EQ(At(100, 100), Blue);

    LogCapture log;
    EXPECT_FALSE(renderer.UpdateTexture(texture, std::vector<std::uint8_t>(12, 0)));
    // Has the right amount of data but an id that was not handed out here, so the id alone is the
    // reason for refusal.
    EXPECT_FALSE(renderer.UpdateTexture(texture + 100, clear));
    EXPECT_EQ(log.Count("[Render] Texture update"), 2u);
}

TEST_F(SoftwareRendererTest, OutlandishGeometryIsSkippedNotFollowed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    DrawList list;
    list.RoundedRect({nan, 0, 100, 100}, 10, Red);
    list.RoundedRect({0, 0, 1.0e9f, 100}, 10, Red);
    // Huge but finite, from -1e30 to 1e30 across, so it does cover the view. It must still be
    // drawn, which the green probe at 500,40 confirms.
    list.Rect({-1.0e30f, 0, 2.0e30f, 100}, Green);
    list.Mesh({{{nan, 0}, Red, {}}, {{1.0e30f, 0}, Red, {}}, {{0, 1.0e30f}, Red, {}}});
    TextStyle huge;
    // Far too large to rasterize, so the label is expected to be logged and left out.
    huge.size = 1.0e7f;
    list.Text("big", {0, 0, 100, 100}, huge);
    Render(list);
    EXPECT_TRUE(log.Contains("[Render] Shape of"));
    EXPECT_TRUE(log.Contains("[Render] Text at"));
    EXPECT_EQ(At(500, 40), Green);
    // Below the 100 unit high rectangle, so black here means that the broken mesh painted nothing
    // at this spot.
    EXPECT_EQ(At(500, 300), Black);
}

TEST_F(SoftwareRendererTest, ScreenshotHoldsTheLastFrame) {
    DrawList list;
    // 540 design units are 270 pixels, which puts pixel 100 in the blue part and pixel 400 on the
    // red background.
    list.Rect({0, 0, 540, 1920}, Blue);
    Render(list, Red);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "glyphstead_render_shot.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // A loaded image's pixel layout depends on the file. RGBA32 fixes the byte order to R, G, B, A
    // on any platform, as the lambda below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    const auto pixel = [&](int x, int y) {
        // Steps rows by pitch, which is in bytes and may be larger than width * 4.
        const std::uint8_t* p = pixels + y * rgba->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(100, 480), Blue);
    EXPECT_EQ(pixel(400, 480), Red);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    // Must go before the unfinished frame is tried, or the exists check at the end would find this
    // file.
    std::filesystem::remove(path);

    LogCapture log;
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains("[Render] Cannot save a screenshot"));

    // Half a frame is not a frame.
    renderer.BeginFrame(Black);
    EXPECT_FALSE(renderer.SaveScreenshot(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    renderer.EndFrame();
}

} // namespace
} // namespace engine::testing
