/*
 * Checks how a rectangle's anchors, pivot, offset, size, scale and rotation turn into positions in
 * local, design, screen and world space, and back. Most tests start from the fixture's panel,
 * whose known place in design space lets expected numbers be worked out by hand, and move or
 * resize the item inside it. The table covers plain layout; the single tests add transforms,
 * window changes, size listeners and reparenting. ScreenSpace holds the window size that the
 * conversions depend on, so tests of the canvas change it before reading results.
 */
#include <gtest/gtest.h>
#include <optional>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/core/TestApp.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::ScreenSpace;
using engine::Vec2;

// Compares the axes separately within 0.001, which leaves room for float rounding; what names the
// checked point when an axis fails.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// A 1000x500 panel whose bottom-left corner sits at the design origin.
struct RectFixture : ::testing::Test {
    engine::TestApp app;
    GameObject& panel = GameObject::Create("panel");
    GameObject& item = panel.CreateChild("item");

    void SetUp() override {
        // With both anchors on one point the parent adds nothing to the size, so sizeDelta is the
        // panel's whole size, and the zero pivot makes it grow up and right from the origin.
        RectTransform& frame = panel.transform();
        frame.SetAnchors({0, 0}, {0, 0});
        frame.SetPivot({0, 0});
        frame.SetSizeDelta({1000, 500});
    }
};

// The rect field is in the item's own space, measured from its pivot, while designMin and
// designMax give the same two corners in design units.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;
    Vec2 designMin, designMax;
};

class RectLayout : public RectFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, ResolvesInsideTheParent) {
    const LayoutCase& c = GetParam();
    RectTransform& t = item.transform();
    t.SetAnchors(c.anchorMin, c.anchorMax);
    t.SetPivot(c.pivot);
    t.SetAnchoredPosition(c.anchoredPosition);
    t.SetSizeDelta(c.sizeDelta);
    const Rect rect = t.GetRect();
    ExpectNear(rect.Min(), c.rect.Min(), "rect min");
    ExpectNear(rect.Size(), c.rect.Size(), "rect size");
    // Corner 0 is the bottom-left and corner 2 the top-right, so these two are enough to fix an
    // unrotated rectangle.
    const auto corners = t.DesignCorners();
    ExpectNear(corners[0], c.designMin, "bottom-left corner");
    ExpectNear(corners[2], c.designMax, "top-right corner");
}

// Size is the anchor span times the parent size, plus sizeDelta: stretched_with_margins gives 1000
// - 20 = 980 by 500 - 40 = 460. The rect's minimum is minus pivot times size, here (-490, -230).
// With the pivot at (500, 250) in the panel, the design corner is (10, 20). The name field becomes
// part of the test name, so it must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
                   {-50, -25, 100, 50}, {450, 225}, {550, 275}},
        LayoutCase{"stretched_with_margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
                   {-490, -230, 980, 460}, {10, 20}, {990, 480}},
        LayoutCase{"top_left_inset", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 100},
                   {0, -100, 100, 100}, {10, 390}, {110, 490}},
        LayoutCase{"horizontal_band", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 5}, {-100, 40},
                   {-450, 0, 900, 40}, {50, 255}, {950, 295}},
        LayoutCase{"top_right_corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100},
                   {-200, -100, 200, 100}, {800, 400}, {1000, 500}},
        LayoutCase{"middle_half", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0},
                   {0, 0, 500, 250}, {250, 125}, {750, 375}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(RectFixture, ScaleAndRotationApplyAboutThePivot) {
    RectTransform& t = item.transform();
    t.SetSizeDelta({100, 100});
    // The pivot sits at the panel's centre, (500, 250). Doubling the 100-unit square gives it a
    // half-width of 100 around that point, hence 400 to 600 across and 150 to 350 up.
    t.SetLocalScale({2, 2});
    ExpectNear(t.DesignCorners()[0], {400, 150}, "scaled bottom-left");
    ExpectNear(t.DesignCorners()[2], {600, 350}, "scaled top-right");

    t.SetLocalScale({1, 1});
    t.SetRotation(90);
    // Positive angles turn counter-clockwise: a point 50 to the right of the pivot ends up 50
    // above it.
    ExpectNear(t.LocalToDesign({50, 0}), {500, 300}, "right edge turned up");

    t.SetRotation(0);
    // cos 60 is 0.5, so the half-width shrinks from 50 to 25 and the left edge moves to 475; the
    // height is unchanged.
    t.SetRotationY(60);
    ExpectNear(t.DesignCorners()[0], {475, 200}, "half-turned card is half as wide");
    t.SetRotationY(90);
    // Seen edge-on the rectangle has no width, so a screen point has no single local point and the
    // result is empty.
    EXPECT_FALSE(t.ScreenToLocal({100, 100}).has_value());
}

TEST_F(RectFixture, ScreenLocalAndWorldConversionsRoundTrip) {
    RectTransform& t = item.transform();
    t.SetSizeDelta({100, 50});
    // The default 540x960 window shows the 1080x1920 canvas at half scale, y flipped.
    ExpectNear(t.LocalToScreen({-50, -25}), {225, 847.5f}, "bottom-left on screen");
    // Takes the way back: screen (225, 847.5) is design (450, 1920 - 2 * 847.5 = 225), which is
    // (-50, -25) from the pivot at (500, 250).
    const std::optional<Vec2> local = t.ScreenToLocal({225, 847.5f});
    ASSERT_TRUE(local.has_value());
    ExpectNear(*local, {-50, -25}, "back to local");
    // Screen (250, 835) is design (500, 250), the item's centre; x = 200 is design 400, left of
    // the item's edge at 450.
    EXPECT_TRUE(t.ContainsScreenPoint({250, 835}));
    EXPECT_FALSE(t.ContainsScreenPoint({200, 835}));

    ExpectNear(ScreenSpace::DesignToWorld({540, 960}), {0, 0}, "canvas centre is the world origin");
    ExpectNear(ScreenSpace::DesignToWorld({732, 960}), {1, 0}, "192 design units per world unit");
    t.SetWorldPosition({1, 1});
    ExpectNear(t.DesignPosition(), {732, 1152}, "placed by world position");
    ExpectNear(t.WorldPosition(), {1, 1}, "world position reads back");
}

TEST_F(RectFixture, AWiderWindowExtendsTheCanvasInsteadOfCroppingIt) {
    ScreenSpace::SetWindowSize({1080, 1080});
    // The height is the tighter fit: 1080 / 1920 = 0.5625. The width then spans 1080 / 0.5625 =
    // 1920 design units, more than the usual 1080.
    EXPECT_FLOAT_EQ(ScreenSpace::Scale(), 0.5625f);
    ExpectNear(ScreenSpace::DesignRect().Size(), {1920, 1920}, "canvas");
    ExpectNear(ScreenSpace::ScreenToDesign({0, 1080}), {0, 0}, "bottom-left pixel");
}

TEST_F(RectFixture, SizeChangesReachListenersOfTheResizedSubtreeOnly) {
    item.transform().StretchToParent();
    GameObject& fixed = panel.CreateChild("fixed");
    int stretchedCalls = 0;
    int fixedCalls = 0;
    int rootCalls = 0;
    // The token belongs to the panel, not to the item, so the listener's lifetime is tied to an
    // object other than the one being watched.
    item.transform().AddSizeChangedListener(panel.Token(), [&](RectTransform&) { ++stretchedCalls; });
    fixed.transform().AddSizeChangedListener(panel.Token(), [&](RectTransform&) { ++fixedCalls; });
    GameObject& screenFill = GameObject::Create("fill");
    screenFill.transform().StretchToParent();
    screenFill.transform().AddSizeChangedListener(screenFill.Token(), [&](RectTransform&) { ++rootCalls; });

    panel.transform().SetSizeDelta({800, 500});
    // Setting the same size again must not notify, which is why one call is expected after two
    // sets.
    panel.transform().SetSizeDelta({800, 500});
    EXPECT_EQ(stretchedCalls, 1);
    EXPECT_EQ(fixedCalls, 0);
    ExpectNear(item.transform().Size(), {800, 500}, "stretched child follows");

    // This window is wider in proportion than the default, so the canvas grows and the root-level
    // fill is resized. The panel has a fixed size, so its stretched child hears nothing.
    ScreenSpace::SetWindowSize({600, 960});
    EXPECT_EQ(rootCalls, 1);
    EXPECT_EQ(stretchedCalls, 1);
}

TEST_F(RectFixture, AListenerWhoseOwnerIsGoneIsNotCalled) {
    item.transform().StretchToParent();
    GameObject& listener = GameObject::Create("listener");
    int calls = 0;
    item.transform().AddSizeChangedListener(listener.Token(), [&](RectTransform&) { ++calls; });
    GameObject::Destroy(listener);
    // Destruction takes effect during the frame, so one has to pass before the listener's token is
    // dead.
    app.RunFrames(1);
    panel.transform().SetSizeDelta({10, 10});
    EXPECT_EQ(calls, 0);
}

TEST_F(RectFixture, ReparentingKeepsTheScreenPlaceOrTheAnchoredValues) {
    GameObject& zoomed = GameObject::Create("zoomed");
    zoomed.transform().SetAnchoredPosition({100, -200});
    zoomed.transform().SetLocalScale({2, 2});
    zoomed.transform().SetRotation(30);
    item.transform().SetAnchoredPosition({40, 60});
    const Vec2 before = item.transform().DesignPosition();

    // Keeping the place means the local values must cancel the new parent's doubled scale and
    // 30-degree turn.
    item.SetParent(&zoomed, true);
    ExpectNear(item.transform().DesignPosition(), before, "same place on screen");
    ExpectNear(item.transform().LossyScale(), {1, 1}, "same size on screen");
    EXPECT_NEAR(item.transform().WorldRotation(), 0.0f, 1e-4);

    GameObject& other = panel.CreateChild("other");
    // Without keeping the place, the anchored position stays (0, 0) but is now measured from the
    // new parent, so the object jumps to it.
    other.SetParent(&zoomed, false);
    ExpectNear(other.transform().AnchoredPosition(), {0, 0}, "anchored values kept");
    ExpectNear(other.transform().DesignPosition(), zoomed.transform().DesignPosition(), "moves with new parent");
}

TEST(SwitchToRectTransformTest, GivesThePivotInTheOtherRectanglesSpace) {
    engine::TestApp app;
    GameObject& target = GameObject::Create("target");
    GameObject& letters = GameObject::Create("letters");
    letters.transform().SetAnchoredPosition({100.0f, 50.0f});

    const auto atTarget = letters.transform().SwitchToRectTransform(target.transform());
    ASSERT_TRUE(atTarget.has_value());
    EXPECT_NEAR(atTarget->x, 100.0f, 0.01f);
    EXPECT_NEAR(atTarget->y, 50.0f, 0.01f);

    // One local unit of the target now covers two design units, so the same offset of (100, 50)
    // reads as (50, 25).
    target.transform().SetLocalScale({2.0f, 2.0f});
    const auto scaled = letters.transform().SwitchToRectTransform(target.transform());
    ASSERT_TRUE(scaled.has_value());
    EXPECT_NEAR(scaled->x, 50.0f, 0.01f);
    EXPECT_NEAR(scaled->y, 25.0f, 0.01f);

    target.transform().SetLocalScale({0.0f, 0.0f});
    // A zero scale cannot be inverted, so there is no answer to give.
    EXPECT_FALSE(letters.transform().SwitchToRectTransform(target.transform()).has_value());
}

} // namespace
