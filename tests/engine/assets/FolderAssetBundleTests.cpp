/*
 * Checks that a folder of PNG and JSON files can be opened as a bundle whose textures and
 * templates load by name, and that bad names or files give an empty result and a log line. Tests
 * write the art to a temporary folder, open it and load from it, with the static texture loader
 * pointed at a renderer. Counting the renderer's live textures shows who still holds them. The
 * last test draws real pixels from a template whose bundle and folder are already gone.
 */
#include "engine/assets/FolderAssetBundle.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/assets/TemplateMaterials.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "tests/engine/assets/ArtFolder.h"
#include "tests/engine/ui/RenderFixture.h"

namespace engine {
namespace {

constexpr Color kRed{200, 0, 0, 255};
constexpr Color kBlue{0, 0, 200, 255};

// Sky over the whole screen, hills over its lower half, both tinted by one material.
nlohmann::json Hills() {
    // Places are x, y, width and height with y measured from the top, so 960 puts the hills in the
    // lower half. Their higher order draws them over the sky.
    return nlohmann::json::parse(R"({
      "size": [1080, 1920],
      "materials": [{"name": "land", "colors": {"tint": "#FFFFFFFF"}}],
      "layers": [
        {"name": "sky", "image": "hills_sky", "place": [0, 0, 1080, 1920], "order": 0, "material": "land"},
        {"name": "hills", "image": "hills_near", "place": [0, 960, 1080, 960], "order": 1, "material": "land"}
      ]
    })");
}

// The prefix goes only into the file names. The document names its images without it, so the
// bundle has to be opened on the prefixed folder.
void WriteHills(const test::ArtFolder& art, const std::string& under = "") {
    // The sky is 4 by 2, so a size check also notices swapped axes.
    art.Picture(under + "hills_sky", kRed, 4, 2);
    art.Picture(under + "hills_near", kBlue);
    art.Template(under + "hills_bg", Hills());
}

struct FolderAssetBundleTest : ::testing::Test {
    TestApp app;
    NullRenderer renderer;
    test::ArtFolder art;

    FolderAssetBundleTest() { TextureLoader::UseRenderer(&renderer); }
    // The loader keeps a pointer to the renderer between tests. This body runs before the members
    // are destroyed, so the pointer is cleared while the renderer still exists.
    ~FolderAssetBundleTest() override { TextureLoader::UseRenderer(nullptr); }
};

TEST_F(FolderAssetBundleTest, TexturesAndTemplatesAreFoundByNameAndMissingOnesGiveNothing) {
    WriteHills(art);
    const auto bundle = FolderAssetBundle::Open("hills", art.Path());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Name(), "hills");

    const TextureId sky = bundle->LoadTexture("hills_sky");
    ASSERT_NE(sky, NoTexture);
    EXPECT_EQ(renderer.TextureSize(sky), (Vec2i{4, 2}));
    EXPECT_FALSE(bundle->LoadTemplate("hills_bg").IsEmpty());

    // Capturing starts after the loads that succeed, so the messages below come from the missing
    // names.
    LogCapture log;
    EXPECT_EQ(bundle->LoadTexture("dunes_thumb"), NoTexture);
    EXPECT_TRUE(bundle->LoadTemplate("dunes_bg").IsEmpty());
    EXPECT_TRUE(log.Contains("'hills' holds no texture 'dunes_thumb'"));
    EXPECT_TRUE(log.Contains("'hills' holds no template 'dunes_bg'"));
    // A texture is looked for as a picture, a template as a document: the names do not cross.
    EXPECT_TRUE(bundle->LoadTemplate("hills_sky").IsEmpty());
    EXPECT_EQ(bundle->LoadTexture("hills_bg"), NoTexture);
}

TEST_F(FolderAssetBundleTest, ANameThatIsNotPlainIsRefusedEvenWhenSuchAFileExists) {
    WriteHills(art, "pack/");
    WriteHills(art);  // beside the pack, where "../" would reach
    // These files exist on purpose: a refusal must come from the name itself and not from a failed
    // search.
    art.Picture("pack/inner/hills_sky", kRed);
    art.Picture("pack/hills sky", kRed);
    art.Picture("pack/hills.sky", kRed);
    const auto bundle = FolderAssetBundle::Open("hills", art.Path() / "pack");
    ASSERT_NE(bundle, nullptr);

    // The list covers an empty name, paths out of and into folders, spaces, dots, bytes outside
    // ASCII and a name that is too long.
    for (const std::string& name : std::vector<std::string>{"", "../hills_sky", "inner/hills_sky", "hills sky", "hills.sky",
                                                             "hills_sky.png", "/tmp/hills_sky", "\xc3\xa9t\xc3\xa9",
                                                             std::string(129, 'a')}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name makes the count exact: one refusal for the texture and one
        // for the template.
        LogCapture log;
        EXPECT_EQ(bundle->LoadTexture(name), NoTexture);
        EXPECT_TRUE(bundle->LoadTemplate(name).IsEmpty());
        EXPECT_EQ(log.Count("refused the"), 2u);
    }
    EXPECT_TRUE(FolderAssetBundle::IsPlainName("Hills-2_bg"));
    // No refused name got as far as making a texture.
    EXPECT_EQ(renderer.Stats().texturesAlive, 0u);
}

TEST_F(FolderAssetBundleTest, AMissingFolderOpensNoBundle) {
    LogCapture log;
    EXPECT_EQ(FolderAssetBundle::Open("dunes", art.Path() / "dunes"), nullptr);
    EXPECT_TRUE(log.Contains("the bundle 'dunes' has no folder"));
    // Now the path exists but is a plain file, which must not open as a bundle either.
    art.Write("dunes", "a file, not a folder");
    EXPECT_EQ(FolderAssetBundle::Open("dunes", art.Path() / "dunes"), nullptr);
}

TEST_F(FolderAssetBundleTest, ADamagedFileGivesNothingAndSaysWhy) {
    WriteHills(art);
    // 40 bytes hold the PNG signature and header chunk, 8 + 25 = 33, but no whole picture, so the
    // file begins well and then fails.
    art.Write("hills_thumb.png", test::PlainPng(4, 4, kRed).substr(0, 40));
    art.Write("broken_bg.json", R"({"size": [1080, 1920], "layers": [)");
    // nlohmann::json makes an object only of lists whose entries are pairs led by a string, so the
    // sizes and places stay arrays.
    art.Template("patchy_bg", {{"size", {1080, 1920}},
                               {"layers", {{{"name", "sky"}, {"image", "hills_sky"}, {"place", {0, 0, 1080, 1920}}},
                                           {{"name", "sun"}, {"image", "sun"}, {"place", {0, 0, 100, 100}}}}}});
    const auto bundle = FolderAssetBundle::Open("hills", art.Path());
    LogCapture log;

    EXPECT_EQ(bundle->LoadTexture("hills_thumb"), NoTexture);
    EXPECT_TRUE(log.Contains("the texture 'hills_thumb' cannot be made"));
    EXPECT_TRUE(bundle->LoadTemplate("broken_bg").IsEmpty());
    EXPECT_TRUE(log.Contains("the template 'broken_bg' is not JSON"));
    // The sky was loaded before the sun was found missing, and goes with the template that failed.
    EXPECT_TRUE(bundle->LoadTemplate("patchy_bg").IsEmpty());
    EXPECT_TRUE(log.Contains("shows the image 'sun' that the bundle 'hills' does not hold"));
    // A sky texture still alive here would be a leak from the half-built template.
    EXPECT_EQ(renderer.Stats().texturesAlive, 0u);
}

TEST_F(FolderAssetBundleTest, ATemplateKeepsItsTexturesUntilItsLastCopyGoes) {
    WriteHills(art);
    Template copy;
    {
        // The bundle is a temporary and is gone after this statement; read follows at the closing
        // brace.
        const Template read = FolderAssetBundle::Open("hills", art.Path())->LoadTemplate("hills_bg");
        copy = read;
    }
    // The two are the sky and the hills, now held by copy alone.
    EXPECT_EQ(renderer.Stats().texturesAlive, 2u);
    // Overwriting the last copy releases both textures.
    copy = Template{};
    EXPECT_EQ(renderer.Stats().texturesAlive, 0u);
}

// This test has no fixture, so the loader has no renderer; the fixtures' destructors take theirs
// away again.
TEST(FolderAssetBundleWithoutRendererTest, PicturesCannotBeMadeSoTemplatesThatShowThemAreEmpty) {
    TestApp app;
    test::ArtFolder art;
    WriteHills(art);
    const auto bundle = FolderAssetBundle::Open("hills", art.Path());
    LogCapture log;

    EXPECT_EQ(bundle->LoadTexture("hills_sky"), NoTexture);
    EXPECT_TRUE(log.Contains("no renderer to make the texture in"));
    // The document itself is sound, but both its layers need a picture, so no partial template is
    // given.
    EXPECT_TRUE(bundle->LoadTemplate("hills_bg").IsEmpty());
}

// Drawn offscreen: the instance shows the bundle's pictures where the document places them, after
// the bundle and its folder are gone, and one material recolours every layer that shares it.
struct FolderAssetBundleDrawnTest : RenderFixture {
    FolderAssetBundleDrawnTest() { TextureLoader::UseRenderer(&renderer); }
    // The renderer belongs to the base class, which is destroyed after this body, so the loader
    // lets go of it in time.
    ~FolderAssetBundleDrawnTest() override { TextureLoader::UseRenderer(nullptr); }
};

TEST_F(FolderAssetBundleDrawnTest, AnInstanceShowsThePicturesAfterTheBundleIsGone) {
    Template hills;
    {
        test::ArtFolder art;
        WriteHills(art);
        // The folder and the bundle end with this block, so from here on the template has only
        // what it loaded itself.
        hills = FolderAssetBundle::Open("hills", art.Path())->LoadTemplate("hills_bg");
    }
    ASSERT_FALSE(hills.IsEmpty());
    const UIBuilder screen = UIBuilder::Root("Backgrounds");
    GameObject& instance = hills.Instantiate(&screen.Object());
    // A frame has to be drawn before there are pixels to read.
    app.RunFrames(1);
    // Design points are y up: the sky shows above the middle, the hills below it.
    EXPECT_EQ(At(540, 1500), kRed);
    EXPECT_EQ(At(540, 400), kBlue);

    // Both layers name the material "land", so this one change has to show in the sky and in the
    // hills.
    instance.GetComponent<TemplateMaterials>()->Find("land")->SetColor("tint", Color{128, 128, 128, 255});
    app.RunFrames(1);
    // Half the tint: a step either way is the renderer's rounding.
    const Color sky = At(540, 1500);
    const Color land = At(540, 400);
    // 200 * 128 / 255 is about 100.4.
    EXPECT_NEAR(sky.r, 100, 1);
    EXPECT_EQ(sky.b, 0);
    EXPECT_NEAR(land.b, 100, 1);
    EXPECT_EQ(land.r, 0);
}

} // namespace
} // namespace engine
