#include <gtest/gtest.h>
#include <string>
#include "RendererFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine::testing {
namespace {

class RenderCacheTest : public RendererFixture {
protected:
    // A screen's worth of cached things: rounded shapes, a circle and labels with outline.
    DrawList Screen(const std::string& label, Color labelColor = Color::White(), float panelX = 100) {
        DrawList list;
        list.RoundedRect({panelX, 100, 600, 300}, 40, {40, 90, 200, 255}).outlineWidth = 6;
        list.Circle({100, 500, 200, 200}, {250, 200, 0, 255});
        TextStyle style;
        style.color = labelColor;
        style.outlineWidth = 3;
        style.shadow = true;
        list.Text(label, {100, 800, 800, 120}, style);
        list.Text("Уровень <color=yellow>7</color>", {100, 950, 800, 120}, style);
        return list;
    }
};

TEST_F(RenderCacheTest, UnchangedFrameMakesNoTextures) {
    Render(Screen("Coins 120"));
    const RenderStats first = renderer.Stats();
    EXPECT_EQ(first.shapeTexturesCreated, 3u); // panel fill, panel outline, circle
    EXPECT_GT(first.textTexturesCreated, 0u);

    Render(Screen("Coins 120"));
    Render(Screen("Coins 120"));
    const RenderStats later = renderer.Stats();
    EXPECT_EQ(later.texturesCreated, first.texturesCreated);
    EXPECT_EQ(later.texturesAlive, first.texturesAlive);
}

TEST_F(RenderCacheTest, OnlyWhatChangedIsRedrawn) {
    Render(Screen("Coins 120"));
    const RenderStats before = renderer.Stats();

    // Colour is a tint and position a copy: neither makes a texture.
    Render(Screen("Coins 120", {255, 0, 0, 255}, 160));
    EXPECT_EQ(renderer.Stats().texturesCreated, before.texturesCreated);

    // A new label is one fill and one outline texture; the other label and the shapes stay.
    Render(Screen("Coins 125"));
    EXPECT_EQ(renderer.Stats().textTexturesCreated, before.textTexturesCreated + 2);
    EXPECT_EQ(renderer.Stats().shapeTexturesCreated, before.shapeTexturesCreated);
}

TEST_F(RenderCacheTest, TexturesUnusedForLongAreReleased) {
    Render(Screen("Coins 120"));
    const std::size_t alive = renderer.Stats().texturesAlive;
    ASSERT_GT(alive, 0u);
    for (int frame = 0; frame < 700; ++frame) Render(DrawList{});
    EXPECT_EQ(renderer.Stats().texturesAlive, 0u);

    // A texture the caller made stays until the caller releases it.
    const std::vector<std::uint8_t> pixel{1, 2, 3, 4};
    const TextureId own = renderer.CreateTexture(1, 1, pixel);
    for (int frame = 0; frame < 700; ++frame) Render(DrawList{});
    EXPECT_EQ(renderer.TextureSize(own), (Vec2i{1, 1}));
    renderer.ReleaseTexture(own);
    EXPECT_EQ(renderer.TextureSize(own), Vec2i{});
}

TEST_F(RenderCacheTest, ZoomingPanelStaysWithinTheCacheBudget) {
    // A pixel wider at every step, each held long enough to come to rest, so every size earns
    // its own shape texture of about 1.7 MB: far more than the cache may hold.
    for (int step = 0; step < 120; ++step) {
        DrawList list;
        list.RoundedRect({0, 0, 900.0f + 2 * step, 1800}, 60, {255, 255, 255, 255});
        for (std::uint64_t frame = 0; frame < TextureCache::kRestFrames; ++frame) Render(list);
        ASSERT_LE(renderer.Stats().cachedBytes, renderer.Stats().cacheByteBudget) << "step " << step;
    }
    EXPECT_GT(renderer.Stats().shapeTexturesCreated, 100u);
    EXPECT_LE(renderer.Stats().texturesAlive, 60u);
}

// A popup growing in: a shaded panel with an outline and a label, every frame at a new scale.
DrawList GrowingPopup(float scale) {
    DrawList list;
    const Rect panel{540 - 400 * scale, 960 - 300 * scale, 800 * scale, 600 * scale};
    DrawShape& shape = list.RoundedRect(panel, 48 * scale, Color::White());
    shape.gradient.colors = {{250, 180, 40, 255}, {200, 60, 20, 255}};
    shape.outlineWidth = 8 * scale;
    TextStyle style;
    style.size = 90 * scale;
    style.outlineWidth = 4 * scale;
    list.Text("Well done!", {panel.x, panel.y + 200 * scale, panel.width, 200 * scale}, style);
    return list;
}

TEST_F(RenderCacheTest, ScalingMakesFewTexturesAndRestsOnExactOnes) {
    Render(GrowingPopup(0.2f));
    const RenderStats start = renderer.Stats();
    constexpr int kFrames = 90;
    for (int frame = 1; frame <= kFrames; ++frame) Render(GrowingPopup(0.2f + 0.8f * frame / kFrames));
    const RenderStats moved = renderer.Stats();
    // Growing five times over in steps of at most an eighth takes about fourteen sizes per
    // texture (fill, outline, label, label outline); one a frame would be ninety.
    EXPECT_LE(moved.shapeTexturesCreated - start.shapeTexturesCreated, 2u * 16u);
    EXPECT_LE(moved.textTexturesCreated - start.textTexturesCreated, 2u * 16u);
    EXPECT_GT(moved.standInsDrawn, 0u) << "the last frame of the motion is drawn with stand-ins";

    // Held still for a few frames, every texture is drawn at its own size and the picture is
    // the one a renderer that never saw the motion makes.
    for (std::uint64_t frame = 1; frame < TextureCache::kRestFrames; ++frame) Render(GrowingPopup(1.0f));
    EXPECT_EQ(renderer.Stats().standInsDrawn, 0u);
    SoftwareRenderer fresh{fonts, {540, 960}};
    fresh.BeginFrame(Color::Black());
    fresh.Draw(GrowingPopup(1.0f));
    fresh.EndFrame();
    int differing = 0;
    for (int y = 0; y < 960; y += 3) {
        for (int x = 0; x < 540; x += 3) differing += renderer.PixelAt(x, y) != fresh.PixelAt(x, y);
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderCacheTest, FadingGradientKeepsOneTexture) {
    // A shaded button fading in: its stops' alpha rises together every frame.
    const auto button = [](std::uint8_t alpha) {
        DrawList list;
        list.RoundedRect({100, 100, 600, 200}, 100, Color::White()).gradient.colors = {{250, 180, 40, alpha},
                                                                                       {200, 60, 20, alpha}};
        return list;
    };
    for (int alpha = 15; alpha <= 255; alpha += 16) Render(button(static_cast<std::uint8_t>(alpha)));
    EXPECT_EQ(renderer.Stats().shapeTexturesCreated, 1u);
    Render(button(128));
    const Color half = At(400, 200);
    // Half way down, half way between the stops, at half strength over black.
    EXPECT_NEAR(half.r, 225 * 128 / 255, 3);
    EXPECT_NEAR(half.g, 120 * 128 / 255, 3);
}

TEST_F(RenderCacheTest, CountingLabelStaysWithinTheCacheBudget) {
    // A coin counter rolling up makes a text texture of every number it passes.
    TextStyle style;
    style.size = 160;
    style.outlineWidth = 6;
    for (int coins = 0; coins < 500; ++coins) {
        DrawList list;
        list.Text("Coins " + std::to_string(1000 + coins * 7), {0, 0, 1080, 300}, style);
        Render(list);
        ASSERT_LE(renderer.Stats().cachedBytes, renderer.Stats().cacheByteBudget) << "at " << coins;
    }
    EXPECT_GE(renderer.Stats().textTexturesCreated, 1000u);
    EXPECT_LT(renderer.Stats().texturesAlive, 1000u);
}

TEST(NullRendererTest, KeepsTheTextureBookWithoutDrawing) {
    NullRenderer renderer;
    const std::vector<std::uint8_t> pixels(2 * 3 * 4, 255);
    const TextureId texture = renderer.CreateTexture(2, 3, pixels);
    EXPECT_EQ(renderer.TextureSize(texture), (Vec2i{2, 3}));
    EXPECT_EQ(renderer.CreateTexture(2, 2, pixels), NoTexture);
    EXPECT_TRUE(renderer.UpdateTexture(texture, pixels));
    EXPECT_FALSE(renderer.UpdateTexture(texture, std::vector<std::uint8_t>(4, 0)));
    DrawList list;
    list.Rect({0, 0, 10, 10}, Color::White());
    renderer.BeginFrame(Color::Black());
    renderer.Draw(list);
    renderer.EndFrame();
    EXPECT_EQ(renderer.Stats().commandsDrawn, 1u);
    EXPECT_EQ(renderer.Stats().frames, 1u);
    EXPECT_FALSE(renderer.SaveScreenshot("/tmp/never.png"));
    renderer.ReleaseTexture(texture);
    EXPECT_EQ(renderer.Stats().texturesAlive, 0u);
}

} // namespace
} // namespace engine::testing
