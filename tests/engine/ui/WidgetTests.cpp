/*
 * Checks UI components by the draw commands they produce instead of by pixels. A test builds
 * objects under the root canvas, calls Frame to collect a fresh draw list, and picks out one kind
 * of command to inspect. Objects are placed in design units with y up, while commands have y down,
 * so a height y appears as 1920 - y. Calling Frame does not advance time; tests that need time to
 * pass use the app. Sorting layers, the safe area and the fonts are set through static calls, so
 * they are not tied to one fixture.
 */
#include <variant>
#include "engine/core/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderPass.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

// Copies the commands of type T in list order, so the result shows drawing order and stays valid
// after a temporary list from Frame is gone.
template <typename T>
std::vector<T> CommandsOf(const DrawList& list) {
    std::vector<T> found;
    for (const auto& command : list.Commands())
        if (const T* match = std::get_if<T>(&command))
            found.push_back(*match);
    return found;
}

// The base fixture is built before root, so the services are already added to the app when the
// canvas is created.
struct WidgetFixture : UIFixture {
    UIBuilder root = UIBuilder::Root("Canvas");
    DrawList Frame() {
        DrawList list;
        UIRenderPass::Fill(list);
        return list;
    }
};

TEST_F(WidgetFixture, PlacementFollowsScaleRotationFlipAndGroups) {
    UIBuilder card = Box(root, "card", 100, 200, 400, 300);
    Image& face = card.AddImage(Color{10, 20, 30, 200});
    face.SetCornerRadius(20);
    card.Object().transform().SetLocalScale({0.5f, 0.5f});
    card.Object().transform().SetRotation(30);
    card.Object().transform().SetRotationY(60);
    card.AddGroup().SetAlpha(0.5f);
    root.AddGroup().SetAlpha(0.5f);

    const auto shapes = CommandsOf<DrawShape>(Frame());
    ASSERT_EQ(shapes.size(), 1u);
    const DrawShape& shape = shapes[0];
    // Pivot at the bottom-left corner (100, 200): the half-size box turns about it, so only
    // the size is simple to state; the centre is where the design-space transform puts it.
    EXPECT_NEAR(shape.rect.width, 200, 1e-3);
    EXPECT_NEAR(shape.rect.height, 150, 1e-3);
    EXPECT_NEAR(shape.cornerRadius, 10, 1e-3);
    // The other expected values come from the setup: half of 400 by 300 is 200 by 150, and the
    // radius of 20 halves to 10.
    EXPECT_NEAR(shape.pose.rotationDegrees, -30, 1e-3); // counter-clockwise is negative on screen
    // Turning about the vertical axis narrows the shape by the cosine of the angle, and cos 60
    // degrees is 0.5.
    EXPECT_NEAR(shape.pose.squashX, 0.5f, 1e-3);
    // Nested groups multiply: 0.5 * 0.5 = 0.25. The image's own alpha of 200 is not folded in and
    // stays in the colour checked next.
    EXPECT_NEAR(shape.pose.alpha, 0.25f, 1e-3);
    EXPECT_EQ(shape.color, (Color{10, 20, 30, 200}));
    const Vec2 centre = card.Object().transform().LocalToDesign(card.Object().transform().GetRect().Center());
    EXPECT_NEAR(shape.rect.Center().x, centre.x, 1e-2);
    EXPECT_NEAR(shape.rect.Center().y, 1920 - centre.y, 1e-2);
}

TEST_F(WidgetFixture, FillAmountShowsPartOfASprite) {
    Image& bar = Box(root, "bar", 0, 0, 400, 100).AddImage(Color::White());
    bar.SetSprite(7, {0, 0, 1, 1});
    bar.SetRepeat({4, 1});
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    auto images = CommandsOf<DrawImage>(Frame());
    ASSERT_EQ(images.size(), 1u);
    // A quarter of the bar is 100 of 400 units. The texture range and the repeat count shrink with
    // it, 4 * 0.25 = 1, so the pattern is cut off and not squeezed.
    EXPECT_NEAR(images[0].rect.width, 100, 1e-3);
    EXPECT_NEAR(images[0].rect.x, 0, 1e-3);
    EXPECT_NEAR(images[0].uv.width, 0.25f, 1e-5);
    EXPECT_NEAR(images[0].repeat.x, 1.0f, 1e-5);

    bar.SetFillFromEnd(true);
    images = CommandsOf<DrawImage>(Frame());
    // Filling from the end keeps the last quarter: it starts at 400 - 100 = 300, and the texture
    // range starts at 0.75 to match.
    EXPECT_NEAR(images[0].rect.x, 300, 1e-3);
    EXPECT_NEAR(images[0].uv.x, 0.75f, 1e-5);

    bar.SetFillAmount(0.0f);
    // An empty fill gives no command at all, not one of zero width.
    EXPECT_TRUE(CommandsOf<DrawImage>(Frame()).empty());
    bar.SetFillAmount(7.0f); // clamped: the whole bar
    EXPECT_NEAR(CommandsOf<DrawImage>(Frame())[0].rect.width, 400, 1e-3);
}

TEST_F(WidgetFixture, RadialFillIsAFanOverTheFilledTurn) {
    Image& ring = Box(root, "ring", 0, 0, 200, 200).AddImage(Color::White());
    ring.SetFillMethod(Image::FillMethod::Radial);
    ring.SetFillAmount(0.25f);
    const auto meshes = CommandsOf<DrawMesh>(Frame());
    ASSERT_EQ(meshes.size(), 1u);
    // Clockwise from the top: every vertex is in the top-right quarter (draw space, y down).
    for (const MeshVertex& vertex : meshes[0].vertices) {
        // The centre of the ring is (100, 100) in design units, which is (100, 1820) in draw
        // space. The margin allows for rounding in the computed rim points.
        EXPECT_GE(vertex.position.x, 100 - 1e-3);
        EXPECT_LE(vertex.position.y, 1820 + 1e-3);
    }
    // Three indices make a triangle, so a remainder would mean a broken one.
    EXPECT_EQ(meshes[0].indices.size() % 3, 0u);
}

TEST_F(WidgetFixture, MeshRebuildsOnlyWhenDirty) {
    Mesh& mesh = Box(root, "mesh", 0, 0, 100, 100).Object().AddComponent<Mesh>();
    int builds = 0;
    // The mesh keeps this callback and runs it during later frames. It captures builds by
    // reference, so the counter has to outlive those Frame calls.
    mesh.SetPopulate([&](MeshBuilder& into, const Rect& rect) {
        ++builds;
        const auto a = into.AddVertex({rect.x, rect.y}, Color{255, 0, 0, 255});
        const auto b = into.AddVertex({rect.x + rect.width, rect.y}, Color{0, 255, 0, 255});
        const auto c = into.AddVertex({rect.x, rect.y + rect.height}, Color{0, 0, 255, 128});
        into.AddTriangle(a, b, c);
    });
    mesh.SetColor(Color{255, 255, 255, 128});
    // The first frame builds the mesh and the second must reuse it, which is why the count is
    // still 1.
    Frame();
    const auto meshes = CommandsOf<DrawMesh>(Frame());
    EXPECT_EQ(builds, 1);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].vertices[0].color, (Color{255, 0, 0, 128})); // vertex colour times graphic colour
    // 128 * 128 / 255 is about 64, as both the vertex and the graphic are half transparent.
    EXPECT_EQ(meshes[0].vertices[2].color.a, 64);
    // The second vertex is the bottom-right corner (100, 0), and 1920 - 0 = 1920.
    EXPECT_EQ(meshes[0].vertices[1].position, (Vec2{100, 1920}));
    mesh.SetVerticesDirty();
    Frame();
    EXPECT_EQ(builds, 2);
    mesh.transform().SetSizeDelta({200, 100}); // a new size rebuilds too
    Frame();
    EXPECT_EQ(builds, 3);
}

TEST_F(WidgetFixture, ParticlesBurstLiveAndStop) {
    ParticleSystem& sparks = Box(root, "sparks", 500, 500, 10, 10).Object().AddComponent<ParticleSystem>();
    sparks.burstCount = 12;
    sparks.ratePerSecond = 60;
    sparks.duration = 0.5f;
    // Equal limits fix every lifetime at 0.25 s, so the counts below do not depend on chance.
    sparks.minLifetime = sparks.maxLifetime = 0.25f;
    sparks.Play();
    EXPECT_EQ(sparks.ParticleCount(), 12u);
    app.RunFrames(6); // 0.1 s: the burst and about six more
    // The burst of 12 plus 60 * 0.1 = 6 gives 18, with nothing old enough to have expired. The
    // margin of one covers where an emission falls within a frame.
    EXPECT_NEAR(static_cast<double>(sparks.ParticleCount()), 18.0, 1.0);
    EXPECT_EQ(CommandsOf<DrawShape>(Frame()).size(), sparks.ParticleCount());
    // Brings the total to 0.6 s, past the duration of 0.5 s. Particles emitted near the end may
    // still be alive, so only IsPlaying is checked here.
    app.Advance(0.5);
    EXPECT_FALSE(sparks.IsPlaying()); // its duration is over
    app.Advance(0.3);
    EXPECT_FALSE(sparks.IsAlive()); // and the last ones have lived out their life

    sparks.loop = true;
    sparks.Play();
    // More than two durations of 0.5 s, so only looping can keep it playing.
    app.Advance(1.2);
    EXPECT_TRUE(sparks.IsPlaying());
    // Passing true removes the live particles at once instead of letting them age out.
    sparks.Stop(true);
    EXPECT_EQ(sparks.ParticleCount(), 0u);
}

TEST_F(WidgetFixture, NestedOverrideCanvasDrawsInItsSortedPlace) {
    // Layers draw in the order listed, so Background is lowest and Popups is on top.
    SortingLayers::Configure({"Background", "Default", "Popups"});
    UIBuilder popups = UIBuilder::Root("Popups", "Popups", 0);
    Box(popups, "dim", 0, 0, 10, 10).AddImage(Color{1, 1, 1, 255});
    Box(root, "page", 0, 0, 10, 10).AddImage(Color{2, 2, 2, 255});
    UIBuilder lifted = Box(root, "lifted", 0, 0, 10, 10);
    lifted.AddImage(Color{3, 3, 3, 255});
    UIBuilder after = Box(root, "after", 0, 0, 10, 10);
    after.AddImage(Color{4, 4, 4, 255});
    // Each image has its own red value, which serves as its identity in the drawing order.
    const auto order = [&] {
        std::vector<int> reds;
        for (const DrawShape& shape : CommandsOf<DrawShape>(Frame()))
            reds.push_back(shape.color.r);
        return reds;
    };
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 4, 1}));
    Canvas& canvas = lifted.AddCanvas("Popups", 1);
    // In the Popups layer the order of 1 puts the lifted image after dim, whose canvas has order
    // 0. The siblings 2 and 4 keep their places.
    EXPECT_EQ(order(), (std::vector<int>{2, 4, 1, 3}));
    canvas.SetSortingLayer("Background");
    EXPECT_EQ(order(), (std::vector<int>{3, 2, 4, 1}));
    LogCapture log;
    canvas.SetSortingLayer("Nowhere"); // unknown: Default, after its parent's canvas in tree order
    EXPECT_EQ(order(), (std::vector<int>{2, 4, 3, 1}));
    EXPECT_TRUE(log.Contains("Unknown sorting layer \"Nowhere\""));
    // Configure is static, so the three layers would otherwise remain in place after this test.
    SortingLayers::Configure({"Default"});
}

TEST_F(WidgetFixture, ADisabledCanvasHidesItsPageAndTheCanvasesInIt) {
    UIBuilder page = root.Child("Page");
    page.Stretch();
    Canvas& pageCanvas = page.AddCanvas("Default", 0, false);
    Box(page, "text", 0, 0, 10, 10).AddImage(Color{1, 1, 1, 255});
    UIBuilder lifted = Box(page, "lifted", 0, 0, 10, 10);
    lifted.AddImage(Color{2, 2, 2, 255});
    lifted.AddCanvas("Default", 3);
    // Both images draw at first, so the empty lists below come from the canvases being disabled.
    EXPECT_EQ(CommandsOf<DrawShape>(Frame()).size(), 2u);
    pageCanvas.SetEnabled(false);
    EXPECT_TRUE(CommandsOf<DrawShape>(Frame()).empty());
    // The page is enabled again so that the next empty list can only be due to the root canvas.
    pageCanvas.SetEnabled(true);
    root.Object().GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(CommandsOf<DrawShape>(Frame()).empty());
}

TEST_F(WidgetFixture, SafeAreaInDesignUnitsAndAnchors) {
    // A 540x960 window with 40 pixels of notch at the top and 20 of bar at the bottom.
    ScreenMetrics::SetSafeArea(Rect{0, 40, 540, 900});
    const Rect safe = ScreenMetrics::SafeAreaDesign();
    // The window rectangle has y down and ends at 40 + 900 = 940 of 960. The 20 pixels left at the
    // bottom are 40 design units, and the height of 900 becomes 1800.
    EXPECT_NEAR(safe.y, 40, 1e-3);
    EXPECT_NEAR(safe.height, 1800, 1e-3);
    const auto [min, max] = ScreenMetrics::SafeAnchors();
    EXPECT_NEAR(min.y, 40.0f / 1920, 1e-5);
    // The top edge is 40 + 1800 = 1840 design units up, as a fraction of the full height.
    EXPECT_NEAR(max.y, 1840.0f / 1920, 1e-5);
    EXPECT_NEAR(max.x, 1.0f, 1e-5);
    ScreenMetrics::SetSafeArea(Rect{-10, -10, 2000, 2000}); // larger than the window: cut to it
    EXPECT_EQ(ScreenMetrics::SafeArea(), (Rect{0, 0, 540, 960}));
    ScreenMetrics::SetSafeArea(std::nullopt);
    // The ratio is height over width, about 1.78 for this portrait window.
    EXPECT_NEAR(ScreenMetrics::AspectRatio(), 960.0f / 540.0f, 1e-5);
}

TEST_F(WidgetFixture, TextWithoutFontsMeasuresEmptyAndSaysSo) {
    Text::UseFonts(nullptr);
    Text& label = Box(root, "label", 0, 0, 300, 100).AddLabel("Hello", "body");
    EXPECT_TRUE(label.Layout().glyphs.empty());
    // With no glyphs laid out, even index 0 has no rectangle, and the result tests false.
    EXPECT_FALSE(label.GlyphRect(0));
    // Drawing still hands the text to the renderer, which has its own fonts.
    EXPECT_EQ(CommandsOf<DrawText>(Frame()).size(), 1u);
}

} // namespace
} // namespace engine
