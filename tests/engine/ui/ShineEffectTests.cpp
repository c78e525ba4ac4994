#include <algorithm>
#include <string>
#include <variant>
#include <vector>
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/UIRenderPass.h"
#include "tests/engine/ui/RenderFixture.h"

namespace engine {
namespace {

// A 400x100 image at (100, 200) with an upright band 100 wide: a sweep's middle runs from 50
// before the left edge to 50 past the right one, 500 units in all.
struct ShineFixture : RenderFixture {
    UIBuilder root = UIBuilder::Root("Canvas");
    UIBuilder title = Box(root, "title", 100, 200, 400, 100);
    Image& image = title.AddImage(Color{40, 40, 160, 255});
    ShineEffect& shine = title.Object().AddComponent<ShineEffect>();

    ShineFixture() {
        shine.bandWidth = 100;
        shine.slantDegrees = 0;
    }
    static std::vector<DrawMesh> Meshes() {
        DrawList list;
        UIRenderPass::Fill(list);
        std::vector<DrawMesh> meshes;
        for (const auto& command : list.Commands())
            if (const DrawMesh* mesh = std::get_if<DrawMesh>(&command))
                meshes.push_back(*mesh);
        return meshes;
    }
    struct Span {
        float left;
        float right;
        float brightest;
    };
    // The band's extent across the screen and where it is brightest; nothing when none is drawn.
    static std::optional<Span> Band() {
        const std::vector<DrawMesh> meshes = Meshes();
        if (meshes.empty())
            return std::nullopt;
        Span span{1e9f, -1e9f, 0};
        int peak = -1;
        for (const MeshVertex& vertex : meshes.front().vertices) {
            span.left = std::min(span.left, vertex.position.x);
            span.right = std::max(span.right, vertex.position.x);
            if (vertex.color.a > peak) {
                peak = vertex.color.a;
                span.brightest = vertex.position.x;
            }
        }
        return span;
    }
};

TEST_F(ShineFixture, TheBandCrossesTheImageOnceOverThePlay) {
    struct Case {
        double at; // seconds since the play
        Span expected;
    };
    const std::vector<Case> cases{
        {0.2, {100, 150, 100}}, // half in, its middle on the left edge
        {0.8, {200, 300, 250}}, // wholly inside
        {1.8, {450, 500, 500}}, // half out by the right edge
    };
    shine.Play(2.0f);
    double elapsed = 0;
    for (const Case& c : cases) {
        app.Advance(c.at - elapsed);
        elapsed = c.at;
        const std::optional<Span> band = Band();
        ASSERT_TRUE(band) << c.at;
        EXPECT_NEAR(band->left, c.expected.left, 1.0) << c.at;
        EXPECT_NEAR(band->right, c.expected.right, 1.0) << c.at;
        EXPECT_NEAR(band->brightest, c.expected.brightest, 1.0) << c.at;
    }
    app.Advance(0.25);
    EXPECT_FALSE(shine.IsPlaying());
    EXPECT_FALSE(Band()) << "one sweep per play";
}

TEST_F(ShineFixture, IdleItDrawsNothingAndTakesNoTouch) {
    EXPECT_FALSE(Band()) << "before any play";
    EXPECT_FALSE(shine.RaycastTarget());
    shine.Play(0.0f);
    EXPECT_FALSE(shine.IsPlaying());
    shine.Play(2.0f);
    app.Advance(0.5);
    shine.Stop();
    EXPECT_FALSE(Band()) << "stopped";
    shine.Play(2.0f);
    app.Advance(0.5);
    title.Object().SetActive(false);
    title.Object().SetActive(true);
    app.Advance(0.5);
    EXPECT_FALSE(Band()) << "a sweep cut by hiding the image does not come back";
}

TEST_F(ShineFixture, APlayDuringASweepStartsItOver) {
    shine.Play(2.0f);
    app.Advance(1.5);
    shine.Play(2.0f);
    EXPECT_FLOAT_EQ(shine.Progress(), 0.0f);
    app.Advance(0.8);
    const std::optional<Span> band = Band();
    ASSERT_TRUE(band);
    EXPECT_NEAR(band->brightest, 250, 1.0);
    app.Advance(1.0);
    EXPECT_TRUE(shine.IsPlaying()) << "the first play's end no longer counts";
}

TEST_F(ShineFixture, ALeaningBandStaysInsideTheImageAndBrightensIt) {
    shine.slantDegrees = 30;
    shine.Play(2.0f);
    app.Advance(1.0);
    const std::vector<DrawMesh> meshes = Meshes();
    ASSERT_EQ(meshes.size(), 1u);
    // The image spans x 100..500 and y 200..300, which is 1620..1720 drawn (y down).
    for (const MeshVertex& vertex : meshes[0].vertices) {
        EXPECT_GE(vertex.position.x, 100 - 1e-2);
        EXPECT_LE(vertex.position.x, 500 + 1e-2);
        EXPECT_GE(vertex.position.y, 1620 - 1e-2);
        EXPECT_LE(vertex.position.y, 1720 + 1e-2);
    }
    // Halfway through, the band's middle crosses the image's centre.
    const Color lit = At(300, 250);
    const Color plain = At(120, 210);
    EXPECT_EQ(plain, image.GetColor());
    EXPECT_GT(lit.r, plain.r + 60);
    EXPECT_GT(lit.g, plain.g + 60);
}

} // namespace
} // namespace engine
