#include "game/core/BuiltInArt.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/assets/AssetLibrary.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureLoader.h"
#include "tests/engine/assets/ArtFolder.h"

namespace PTQ {
namespace {

std::vector<PackInfo> Chapters() {
    std::vector<PackInfo> chapters(5);
    const char* names[] = {"Tutorial", "Morning Meadow", "Quiet Brook", "Pine Hollow", "Sunny Orchard"};
    for (std::size_t i = 0; i < chapters.size(); ++i)
        chapters[i].packName = names[i];
    chapters[4].assetBundleName = "chapters_meadows";
    return chapters;
}

// The art folder as the game ships it, but for a brook without a background and no pine art at
// all; beside the art, files the loader must leave alone.
struct BuiltInArtTest : ::testing::Test {
    engine::TestApp app;
    engine::NullRenderer renderer;
    engine::test::ArtFolder art;

    BuiltInArtTest() {
        engine::TextureLoader::UseRenderer(&renderer);
        art.Picture("morningmeadow_thumb", {90, 160, 80, 255}, 8, 4);
        art.Picture("morningmeadow_far", {200, 220, 255, 255});
        art.Template("morningmeadow_bg",
                     {{"size", {1080, 1920}},
                      {"layers", {{{"name", "far"}, {"image", "morningmeadow_far"}, {"place", {0, 0, 1080, 1920}}}}}});
        art.Picture("quietbrook_thumb", {60, 120, 200, 255});
        art.Picture("sunnyorchard_thumb", {250, 200, 60, 255});
        art.Picture("unused", {0, 0, 0, 255});
        art.Write("chapters.json", R"({"chapters": []})");
        art.Write("README.md", "How the art is made.");
    }
    ~BuiltInArtTest() override {
        engine::AssetLibrary::Clear();
        engine::TextureLoader::UseRenderer(nullptr);
    }
};

TEST_F(BuiltInArtTest, EachBuiltInChapterGetsItsArtAndTheTutorialTheFirstChapters) {
    std::vector<PackInfo> chapters = Chapters();
    engine::LogCapture log;
    BuiltInArt::Load(art.Path(), chapters);

    struct Expected {
        const char* thumbnail;
        const char* background;
    };
    const Expected expected[] = {{"morningmeadow_thumb", "morningmeadow_bg"},
                                 {"morningmeadow_thumb", "morningmeadow_bg"},
                                 {"quietbrook_thumb", ""},
                                 {"", ""},
                                 {"", ""}};
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        SCOPED_TRACE(chapters[i].packName);
        EXPECT_EQ(chapters[i].thumbnailTexture, expected[i].thumbnail);
        EXPECT_EQ(chapters[i].bgPrefab, expected[i].background);
    }
    EXPECT_NE(engine::AssetLibrary::Texture("morningmeadow_thumb"), engine::NoTexture);
    EXPECT_TRUE(engine::AssetLibrary::HasTemplate("morningmeadow_bg"));
    // Two thumbnails and the one picture a background names; the pack chapter's thumbnail that
    // happens to lie in the folder is not built-in art.
    EXPECT_EQ(renderer.Stats().texturesCreated, 3u);
    EXPECT_EQ(engine::AssetLibrary::Texture("sunnyorchard_thumb"), engine::NoTexture);

    EXPECT_TRUE(log.Contains("the chapter 'Quiet Brook' is missing its background"));
    EXPECT_TRUE(log.Contains("the chapter 'Pine Hollow' is missing its thumbnail and background"));
    // Built-in chapters are always open; the default background stands in for a missing one.
    EXPECT_TRUE(chapters[3].CanLoadChapter());
}

TEST_F(BuiltInArtTest, ASceneBuiltAgainNamesTheArtAlreadyLoadedWithoutLoadingItTwice) {
    std::vector<PackInfo> first = Chapters();
    BuiltInArt::Load(art.Path(), first);
    const engine::TextureId thumbnail = engine::AssetLibrary::Texture("morningmeadow_thumb");
    std::vector<PackInfo> second = Chapters();
    BuiltInArt::Load(art.Path(), second);

    EXPECT_EQ(second[1].thumbnailTexture, "morningmeadow_thumb");
    EXPECT_EQ(second[1].bgPrefab, "morningmeadow_bg");
    EXPECT_EQ(engine::AssetLibrary::Texture("morningmeadow_thumb"), thumbnail);
    // The brook's missing background is looked for again: one more look, no more pictures.
    EXPECT_EQ(renderer.Stats().texturesCreated, 3u);
}

TEST_F(BuiltInArtTest, WithoutAnArtFolderEveryChapterStaysWithoutArt) {
    std::vector<PackInfo> chapters = Chapters();
    engine::LogCapture log;
    BuiltInArt::Load(art.Path() / "missing", chapters);

    for (const PackInfo& chapter : chapters) {
        EXPECT_TRUE(chapter.thumbnailTexture.empty());
        EXPECT_TRUE(chapter.bgPrefab.empty());
    }
    EXPECT_TRUE(log.Contains("the bundle 'built-in' has no folder"));
    EXPECT_EQ(log.Count("is missing its thumbnail and background"), 4u);
}

} // namespace
} // namespace PTQ
