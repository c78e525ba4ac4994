/*
 * Checks that a page is drawn just when something visible changed, and that changes nobody marked
 * are reported. With Redraw::WhenChanged the tests compare FramesDrawn before and after running
 * some frames, where a difference of zero means the page rested. With Redraw::EveryFrame they read
 * UnmarkedChanges and the captured log, which tell of a picture or layout that altered without a
 * mark. Both fixtures run two frames first, so that building the scene is not counted as a change.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/FrameChanges.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/RenderFixture.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

// A window's page drawn only when something changed: a card with a fading group, a picture
// and a label, under a canvas.
struct RedrawFixture : UIFixture {
    // Members are initialised in the order they are declared, so root must stay above card, card
    // above what is added to it, and caption above label.
    UIBuilder root = UIBuilder::Root("Canvas");
    UIBuilder card = Box(root, "card", 100, 200, 400, 300);
    Canvas& canvas = root.AddCanvas("Default", 0, false);
    CanvasGroup& group = card.AddGroup();
    Image& picture = card.AddImage(Color{10, 20, 30, 255});
    UIBuilder caption = Box(card, "caption", 0, 0, 400, 80);
    Text& label = caption.AddLabel("Level 1", "caption");
    std::shared_ptr<Material> shade = std::make_shared<Material>("far");

    RedrawFixture() {
        ui.SetRedraw(UIService::Redraw::WhenChanged);
        // White leaves colours as they are, so the tint set in a later change is a visible change
        // of its own.
        shade->SetColor(Material::TintProperty, Color::White());
        app.RunFrames(2);
    }

    // Frames drawn over this many frames.
    std::size_t DrawnOver(int frames) {
        const std::size_t before = ui.FramesDrawn();
        app.RunFrames(frames);
        return ui.FramesDrawn() - before;
    }
};

struct Change {
    std::string name;
    std::function<void(RedrawFixture&)> apply;
    // Destruction waits for the end of the frame, after its drawing, as it does when every
    // frame is drawn.
    int framesToShow = 1;
};

// The changes run in order on one page, and some lean on earlier ones: the material tint shows
// because the material was put on the picture just before, and the caption can be shown because it
// was hidden. A change that forgets to mark gives 0 draws, and one that keeps marking fails the
// rest check.
TEST_F(RedrawFixture, EveryVisibleChangeDrawsOnceAtOnceAndThePageThenRests) {
    const std::vector<Change> changes{
        {"moved", [](RedrawFixture& f) { f.card.Object().transform().SetAnchoredPosition({120, 200}); }},
        {"scaled", [](RedrawFixture& f) { f.card.Object().transform().SetLocalScale({0.9f, 0.9f}); }},
        {"turned", [](RedrawFixture& f) { f.card.Object().transform().SetRotation(5); }},
        {"flipped", [](RedrawFixture& f) { f.card.Object().transform().SetRotationY(30); }},
        {"resized", [](RedrawFixture& f) { f.card.Object().transform().SetSizeDelta({420, 300}); }},
        {"re-anchored", [](RedrawFixture& f) { f.caption.Object().transform().SetAnchors({0, 0}, {1, 0}); }},
        {"pivot", [](RedrawFixture& f) { f.card.Object().transform().SetPivot({0.5f, 0.5f}); }},
        {"colour", [](RedrawFixture& f) { f.picture.SetColor({200, 20, 30, 255}); }},
        {"alpha", [](RedrawFixture& f) { f.picture.SetAlpha(0.5f); }},
        {"fill", [](RedrawFixture& f) {
             // Two setters run before the next frame and must still lead to a single draw.
             f.picture.SetFillMethod(Image::FillMethod::Horizontal);
             f.picture.SetFillAmount(0.3f);
         }},
        {"shape", [](RedrawFixture& f) { f.picture.SetCornerRadius(12); }},
        {"sprite", [](RedrawFixture& f) { f.picture.SetSprite(7); }},
        {"material", [](RedrawFixture& f) { f.picture.SetMaterial(f.shade); }},
        {"material tint", [](RedrawFixture& f) { f.shade->SetColor(Material::TintProperty, {90, 90, 200, 255}); }},
        {"text", [](RedrawFixture& f) { f.label.SetText("Level 2"); }},
        {"font size", [](RedrawFixture& f) { f.label.SetFontSize(50); }},
        {"group fade", [](RedrawFixture& f) { f.group.SetAlpha(0.2f); }},
        {"hidden", [](RedrawFixture& f) { f.caption.Object().SetActive(false); }},
        {"shown", [](RedrawFixture& f) { f.caption.Object().SetActive(true); }},
        {"disabled", [](RedrawFixture& f) { f.picture.SetEnabled(false); }},
        {"enabled", [](RedrawFixture& f) { f.picture.SetEnabled(true); }},
        {"sorting", [](RedrawFixture& f) { f.canvas.SetSortingOrder(3); }},
        {"new child", [](RedrawFixture& f) { Box(f.card, "badge", 0, 0, 50, 50).AddImage(Color::White()); }},
        {"reordered", [](RedrawFixture& f) { f.caption.Object().SetAsLastSibling(); }},
        {"destroyed", [](RedrawFixture& f) { GameObject::Destroy(f.card.Object().Child(0)); }, 2},
        {"pointer", [](RedrawFixture&) { Input::InjectPointerMove(Screen(10, 10)); }},
        {"window", [](RedrawFixture&) { ScreenSpace::SetWindowSize({600, 1000}); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Applied between frames, so the first frame that DrawnOver runs is the earliest that can
        // show it.
        change.apply(*this);
        EXPECT_EQ(DrawnOver(change.framesToShow), 1u) << "drawn as soon as the change shows";
        EXPECT_EQ(DrawnOver(5), 0u) << "then at rest";
    }
}

TEST_F(RedrawFixture, SettingTheSameValuesAgainKeepsThePageAtRest) {
    RectTransform& transform = card.Object().transform();
    // The setters get back the values they already hold, so they have to compare before marking.
    // One that marked regardless would make DrawnOver(1) return 1.
    for (int frame = 0; frame < 5; ++frame) {
        transform.SetAnchoredPosition(transform.AnchoredPosition());
        transform.SetLocalScale(transform.LocalScale());
        transform.SetSizeDelta(transform.SizeDelta());
        picture.SetColor(picture.GetColor());
        picture.SetMaterial(picture.GetMaterial());
        shade->SetColor(Material::TintProperty, shade->Tint());
        picture.SetFillAmount(picture.FillAmount());
        label.SetText(label.GetText());
        group.SetAlpha(group.Alpha());
        // The card is already active, so this must count as no change too.
        card.Object().SetActive(true);
        EXPECT_EQ(DrawnOver(1), 0u) << "frame " << frame;
    }
}

TEST_F(RedrawFixture, ParticlesDrawWhileInFlightAndOnceMoreWhenTheLastIsGone) {
    ParticleSystem& sparks = Box(root, "sparks", 500, 500, 10, 10).Object().AddComponent<ParticleSystem>();
    sparks.burstCount = 5;
    // Equal bounds take the chance out of the lifetime: the particles end together after half a
    // second. The 20 frames counted below have to fit within that time.
    sparks.minLifetime = sparks.maxLifetime = 0.5f;
    app.RunFrames(1);
    sparks.Play();
    EXPECT_EQ(DrawnOver(20), 20u) << "every frame while they fly";
    // One second outlasts the particles, and the closing draw that wipes the last of them off the
    // page falls within it, so the count below starts from a resting page.
    app.Advance(1.0);
    ASSERT_EQ(sparks.ParticleCount(), 0u);
    EXPECT_EQ(DrawnOver(5), 0u) << "at rest once the last has gone";
}

// A graphic that changes its picture without telling anyone: the window would show it stale.
class SilentlyChanging : public Graphic {
public:
    // A plain field without a setter: changing it marks nothing, yet Draw then gives a different
    // rectangle.
    float width = 10;
    void Draw(DrawList& list, const DrawPlacement&, float) override { list.Rect({0, 0, width, 10}, color); }
};

TEST_F(RedrawFixture, DrawnEveryFrameAChangeNobodyMarkedIsReported) {
    ui.SetRedraw(UIService::Redraw::EveryFrame);
    SilentlyChanging& odd = Box(root, "odd", 0, 0, 10, 10).Object().AddComponent<SilentlyChanging>();
    app.RunFrames(2);
    // SetText marks the change itself, so the new picture is expected and the count stays at 0.
    label.SetText("Level 9");
    EXPECT_EQ(DrawnOver(3), 3u);
    EXPECT_EQ(ui.UnmarkedChanges(), 0u) << "a marked change is no fault";

    // Created before the change, so that it is listening when the report is written.
    LogCapture log;
    odd.width = 20;
    app.RunFrames(1);
    EXPECT_EQ(ui.UnmarkedChanges(), 1u);
    EXPECT_TRUE(log.Contains("the picture changed from command")) << "named in the log";
    // The count is a running total. This frame is marked and draws the same picture as the one
    // before, so the total stays at 1.
    FrameChanges::Mark();
    app.RunFrames(1);
    EXPECT_EQ(ui.UnmarkedChanges(), 1u);
}

// A layout setting is a plain field: the layout it changes must show up, drawn every frame.
TEST_F(RedrawFixture, DrawnEveryFrameALayoutThatMovesWithNothingMarkedIsReported) {
    ui.SetRedraw(UIService::Redraw::EveryFrame);
    UIBuilder column = Box(root, "column", 0, 0, 200, 600);
    VerticalLayoutGroup& layout = column.Object().AddComponent<VerticalLayoutGroup>();
    Box(column, "first", 0, 0, 200, 100).AddImage(Color::White());
    Box(column, "second", 0, 0, 200, 100).AddImage(Color::White());
    // Lets the new column settle; the zero asserted next ties the later count to the spacing
    // alone.
    app.RunFrames(2);
    ASSERT_EQ(ui.UnmarkedChanges(), 0u);

    LogCapture log;
    // Moves the second child at the next layout without a setter having run, so the layout itself
    // has to notice the move.
    layout.spacing = 40;
    app.RunFrames(1);
    EXPECT_EQ(ui.UnmarkedChanges(), 1u);
    EXPECT_TRUE(log.Contains("the layout moved though nothing was marked changed"));
}

// A rounded card drawn into pixels, only when something changed.
struct DrawnRedrawFixture : RenderFixture {
    UIBuilder root = UIBuilder::Root("Canvas");
    UIBuilder card = Box(root, "card", 100, 200, 300, 200);
    Canvas& canvas = root.AddCanvas("Default", 0, false);
    Image& picture = card.AddImage(Color{10, 200, 30, 255});

    DrawnRedrawFixture() {
        picture.SetCornerRadius(24);
        ui.SetRedraw(UIService::Redraw::WhenChanged);
        // Leaves a texture for the card at its unscaled size in the cache, which the scaled card
        // can then borrow.
        app.RunFrames(2);
    }
};

TEST_F(DrawnRedrawFixture, AShapeDrawnScaledFromANearbySizeIsRedrawnUntilItsOwnTextureShows) {
    // The 300 by 200 card becomes 315 by 210, near enough to the cached size to be drawn from it
    // at first.
    card.Object().transform().SetLocalScale({1.05f, 1.05f});
    app.RunFrames(1);
    ASSERT_GT(renderer.Stats().standInsDrawn, 0u) << "a size this close is first drawn from the cached one";
    const std::size_t drawnBefore = ui.FramesDrawn();
    app.RunFrames(12);
    EXPECT_EQ(renderer.Stats().standInsDrawn, 0u);
    EXPECT_GT(ui.FramesDrawn(), drawnBefore);
    const std::size_t settled = ui.FramesDrawn();
    app.RunFrames(5);
    EXPECT_EQ(ui.FramesDrawn(), settled) << "the page rests once its own texture is on screen";
}

} // namespace
} // namespace engine
