/*
 * Turns PNG bytes into textures and checks size, colours, failure reports and texture counts. The
 * PNG is encoded in memory by RedBluePng, so no picture file is needed. The fixture tests hand the
 * loader a renderer directly; the last test uses the overload that takes the renderer set through
 * UseRenderer, a setting shared by the whole process that has to be cleared before that renderer
 * is destroyed.
 */
#include "engine/render/TextureLoader.h"
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "RendererFixture.h"
#include "engine/render/NullRenderer.h"

namespace engine::testing {
namespace {

// A PNG file's bytes: two pixels wide, red then blue, one row.
std::vector<std::uint8_t> RedBluePng() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    // Red, green, blue, alpha for each pixel, the byte order of RGBA32 on any machine. The picture
    // is a single row, so the surface's pitch does not matter.
    const std::uint8_t colours[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(std::begin(colours), std::end(colours), pixels);
    std::vector<std::uint8_t> bytes(4096);
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument, 0, leaves the stream open, because its position is read next: it is the
    // number of bytes written, and the buffer is trimmed to it.
    EXPECT_EQ(IMG_SavePNG_RW(surface, stream, 0), 0) << IMG_GetError();
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return bytes;
}

class TextureLoaderTest : public RendererFixture {};

TEST_F(TextureLoaderTest, APngBecomesATextureOfItsSizeAndColours) {
    std::string error;
    const TextureId texture = TextureLoader::FromPng(renderer, RedBluePng(), error);
    ASSERT_NE(texture, NoTexture) << error;
    EXPECT_EQ(renderer.TextureSize(texture), (Vec2i{2, 1}));

    DrawList list;
    DrawImage picture;
    picture.texture = texture;
    picture.rect = Rect{0.0f, 0.0f, 1080.0f, 1920.0f};
    list.Add(picture);
    Render(list);
    // The two pixels are stretched over a canvas 1080 wide, so each covers 540 units. Sampling at
    // 270 and 810 hits the middle of each half, away from any blending where they meet.
    EXPECT_EQ(At(270.0f, 960.0f), (Color{255, 0, 0, 255}));
    EXPECT_EQ(At(810.0f, 960.0f), (Color{0, 0, 255, 255}));
}

TEST_F(TextureLoaderTest, BytesThatAreNoPngGiveNoTextureAndSayWhy) {
    std::vector<std::uint8_t> cutShort = RedBluePng();
    cutShort.resize(cutShort.size() / 2);
    const std::string page = "<html>not found</html>";
    const std::vector<std::uint8_t> html(page.begin(), page.end());
    // No bytes at all, bytes of another format, and a PNG that starts correctly but ends early.
    // The error string is new in each round, so a message from an earlier round cannot satisfy the
    // check.
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{}, html, cutShort}) {
        std::string error;
        EXPECT_EQ(TextureLoader::FromPng(renderer, bytes, error), NoTexture);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(renderer.Stats().texturesAlive, 0u);
}

TEST(TextureLoaderRendererTest, TexturesAreMadeInTheRendererInUseUntilItGoes) {
    const std::vector<std::uint8_t> png = RedBluePng();
    std::string error;
    EXPECT_EQ(TextureLoader::FromPng(png, error), NoTexture);
    EXPECT_FALSE(error.empty());

    NullRenderer renderer;
    TextureLoader::UseRenderer(&renderer);
    const TextureId texture = TextureLoader::FromPng(png, error);
    ASSERT_NE(texture, NoTexture) << error;
    EXPECT_EQ(renderer.Stats().texturesAlive, 1u);
    TextureLoader::Release(texture);
    EXPECT_EQ(renderer.Stats().texturesAlive, 0u);

    TextureLoader::UseRenderer(nullptr);
    // A picture released after its renderer went is dropped quietly.
    TextureLoader::Release(texture);
}

} // namespace
} // namespace engine::testing
