// Checks that the shipped art gives every built-in chapter its thumbnail and background.
#include <filesystem>
#include <gtest/gtest.h>
#include "engine/assets/AssetLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Image.h"
#include "game/core/BuiltInArt.h"
#include "game/core/LevelCatalogue.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

TEST(ChapterArtTest, TheTutorialAndTheFirstThreeChaptersShowTheirShippedArt) {
    if (!std::filesystem::exists(DataDir() / "art/chapters.json"))
        GTEST_SKIP() << "no chapter art in this data folder yet";
    engine::TestApp app;
    std::optional<LevelCatalogue> catalogue = LevelCatalogue::Load(DataDir() / "levels/catalogue.json", DataDir());
    ASSERT_TRUE(catalogue);
    engine::NullRenderer renderer;
    // The loader keeps a plain pointer to this local renderer. It is set before the art loads, so
    // that textures have a renderer to be made with, and taken away again at the end of the test.
    engine::TextureLoader::UseRenderer(&renderer);
    engine::LogCapture log;
    BuiltInArt::Load(DataDir() / "art", catalogue->packInfos);

    // Indexed by chapter, with the tutorial at 0. The tutorial and the first chapter share the
    // same art, hence the repeated name.
    const char* expected[] = {"morningmeadow", "morningmeadow", "quietbrook", "pinehollow"};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // at() throws when the catalogue has fewer chapters than names, so a short catalogue fails
        // the test instead of reading past the end.
        const PackInfo& chapter = catalogue->packInfos.at(i);
        SCOPED_TRACE(chapter.packName);
        EXPECT_FALSE(chapter.IsAssetBundle());
        EXPECT_EQ(chapter.thumbnailTexture, std::string(expected[i]) + "_thumb");
        EXPECT_EQ(chapter.bgPrefab, std::string(expected[i]) + "_bg");
        EXPECT_NE(engine::AssetLibrary::Texture(chapter.thumbnailTexture), engine::NoTexture);
        engine::GameObject& background = engine::AssetLibrary::FindTemplate(chapter.bgPrefab).Instantiate();
        const auto layers = background.GetComponentsInChildren<engine::Image>(true);
        EXPECT_FALSE(layers.empty());
        // One layer without a sprite is enough to fail, and the name of its object tells which.
        for (const engine::Image* layer : layers)
            EXPECT_NE(layer->Sprite(), engine::NoTexture) << layer->gameObject().Name();
    }
    // Starts at index 4, right after the chapters named above.
    for (std::size_t i = std::size(expected); i < catalogue->packInfos.size(); ++i) {
        EXPECT_TRUE(catalogue->packInfos[i].thumbnailTexture.empty()) << "packs bring the later chapters' art";
    }
    EXPECT_FALSE(log.Contains("[BuiltInArt]")) << log.Lines().front().text;
    // The library is emptied while the renderer is still set and alive; only then is the loader's
    // pointer cleared, before the local renderer goes out of scope.
    engine::AssetLibrary::Clear();
    engine::TextureLoader::UseRenderer(nullptr);
}

} // namespace
} // namespace PTQ
