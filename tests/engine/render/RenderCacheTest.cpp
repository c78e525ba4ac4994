#include <gtest/gtest.h>
#include <string>
#include "RendererFixture.h"
#include "engine/render/NullRenderer.h"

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
    // Every frame a new size, so a new shape texture of about 1.7 MB; the cache holds 96 MB.
    for (int frame = 0; frame < 240; ++frame) {
        DrawList list;
        list.RoundedRect({0, 0, 900.0f + frame, 1800}, 60, {255, 255, 255, 255});
        Render(list);
    }
    EXPECT_GT(renderer.Stats().shapeTexturesCreated, 100u);
    EXPECT_LE(renderer.Stats().texturesAlive, 60u);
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
