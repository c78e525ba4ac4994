/*
 * Renders small UI trees and reads pixels back, so layout, drawing and text are checked by what
 * reaches the screen. Each test builds a tree under a root canvas, runs frames or resolves layout,
 * and only then probes points or measures boxes. Probe points use the same design units as the
 * boxes, with y pointing up. Colours are compared with a tolerance.
 */
#include <cstdlib>
#include <cmath>
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/RenderFixture.h"

namespace engine {
namespace {

constexpr Color background{20, 30, 60, 255};
constexpr Color red{220, 40, 40, 255};
constexpr Color green{40, 200, 90, 255};
constexpr Color blue{40, 90, 230, 255};
constexpr Color yellow{250, 210, 40, 255};

// The tolerance is inclusive and applies to each channel on its own. Alpha is not compared.
bool Near(Color a, Color b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult Is(Color actual, Color expected, int tolerance = 6) {
    if (Near(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << ") wanted (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << ")";
}

TEST_F(RenderFixture, ProbePixelsOfASmallTree) {
    UIBuilder root = UIBuilder::Root("Canvas");
    // The background comes first so that the later siblings draw over it, and a probe that finds
    // its colour means nothing else was drawn there.
    root.Child("Background").Stretch().AddImage(background);
    Box(root, "panel", 100, 1400, 400, 300).AddImage(red).SetCornerRadius(60);
    Box(root, "dot", 600, 1400, 300, 300).AddCircle(green);
    UIBuilder faded = Box(root, "faded", 100, 1000, 400, 300);
    faded.AddImage(Color::White());
    faded.AddGroup().SetAlpha(0.5f);
    UIBuilder clipper = Box(root, "clipper", 600, 1000, 200, 200);
    clipper.Object().AddComponent<Mask>();
    Box(clipper, "wide", 0, 0, 400, 200).AddImage(yellow);
    Image& timer = Box(root, "timer", 100, 500, 300, 300).AddImage(blue);
    timer.SetFillMethod(Image::FillMethod::Radial);
    timer.SetFillAmount(0.5f);
    Image& bar = Box(root, "bar", 600, 500, 400, 100).AddImage(yellow);
    // A radius of 50 is half the bar's height of 100, which makes the ends full half circles.
    bar.SetCornerRadius(50);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    Image& sky = Box(root, "sky", 100, 100, 400, 300).AddImage(Color::White());
    sky.SetGradient({Gradient::Direction::Vertical, {Color::White(), Color::Black()}});
    UIBuilder off = Box(root, "off", 600, 100, 300, 300);
    off.AddImage(red);
    off.Object().SetActive(false);

    app.RunFrames(1);

    EXPECT_TRUE(Is(At(300, 1550), red));
    // The corner is at (100, 1700) and its arc is centred on (160, 1640). The probe is 56 units
    // away on both axes, about 79 in all, which is beyond the radius of 60.
    EXPECT_TRUE(Is(At(104, 1696), background)); // the rounded corner is cut away
    EXPECT_TRUE(Is(At(750, 1550), green));
    // The circle has centre (750, 1550) and radius 150, while the probe is about 204 from that
    // centre though still inside the square box.
    EXPECT_TRUE(Is(At(606, 1694), background)); // outside the circle
    // Red is (20 + 255) / 2, about 137; green and blue follow in the same way to 142 and 157.
    EXPECT_TRUE(Is(At(300, 1150), {137, 142, 157, 255}, 10)); // half way to white
    EXPECT_TRUE(Is(At(700, 1100), yellow));
    // The yellow child reaches x = 1000, but the mask's box ends at 800.
    EXPECT_TRUE(Is(At(900, 1100), background)); // past the mask
    EXPECT_TRUE(Is(At(330, 650), blue));        // half a turn clockwise from the top: the right half
    EXPECT_TRUE(Is(At(170, 650), background));
    // A quarter of 400 fills x from 600 to 700, so 680 is yellow and 900 is bare.
    EXPECT_TRUE(Is(At(680, 550), yellow));
    EXPECT_TRUE(Is(At(900, 550), background));
    // The probes are 20 units inside the top and bottom edges of a box 300 high. A linear blend
    // gives about 238 and 17 there, well within the limits below.
    const Color top = At(300, 380);
    const Color bottom = At(300, 120);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(bottom.r, 60);
    EXPECT_TRUE(Is(At(750, 250), background)); // inactive objects draw nothing
}

TEST_F(RenderFixture, CyrillicTextPutsGlyphsOnScreen) {
    UIBuilder root = UIBuilder::Root("Canvas");
    UIBuilder box = Box(root, "label", 100, 800, 880, 200);
    Text& label = box.AddLabel("Привет, мир", "title");
    label.SetColor(Color::White());
    label.SetAlignment(TextStyle::HorizontalAlign::Center, TextStyle::VerticalAlign::Middle);
    app.RunFrames(1);

    int lit = 0;
    for (float x = 100; x < 980; x += 2)
        for (float y = 800; y < 1000; y += 2)
            lit += At(x, y).r > 128 ? 1 : 0;
    // The grid has 440 by 100 points, so this asks for just under one percent of them to be lit.
    EXPECT_GT(lit, 400);

    // Letters are counted in code points, and each sits inside the label.
    const LaidOutText& laid = label.Layout();
    // Six letters, a comma, a space and three letters make 11, though the UTF-8 string is 20 bytes
    // long. The space has a glyph entry too, which puts the last letter at index 10.
    ASSERT_EQ(laid.glyphs.size(), 11u);
    const auto first = label.GlyphRect(0);
    const auto last = label.GlyphRect(10);
    ASSERT_TRUE(first && last);
    const Rect bounds = box.Object().transform().GetRect();
    EXPECT_GT(first->width, 0.0f);
    EXPECT_GE(first->x, bounds.x);
    EXPECT_LT(first->x, last->x);
    EXPECT_LE(last->x + last->width, bounds.x + bounds.width);
}

TEST_F(RenderFixture, WrappedTextGrowsItsFittedColumn) {
    UIBuilder root = UIBuilder::Root("Canvas");
    // The height of 10 is only a start value; the fitter replaces it with what the column needs.
    UIBuilder panel = Box(root, "panel", 100, 100, 600, 10);
    panel.AddColumn(0, {20, 20, 20, 20});
    panel.Object().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    Text& message = panel.Child("message").AddLabel("Short", "body");
    message.SetWrap(true);
    LayoutPass::Resolve();
    const float oneLine = panel.Object().transform().Size().y;
    // The 40 is the top and bottom padding of 20 each, and the 30 is a lower limit for one line of
    // text.
    EXPECT_GT(oneLine, 40.0f + 30.0f);
    EXPECT_NEAR(message.transform().Size().x, 560.0f, 1e-3); // the column's width inside its padding

    message.SetText("A much longer message that cannot fit on one line of this narrow panel at all");
    LayoutPass::Resolve();
    const float wrapped = panel.Object().transform().Size().y;
    // Taking the padding off oneLine leaves the height of one line. If oneLine were 100, a line
    // would be 60 and the wrapped panel would have to exceed 160.
    EXPECT_GT(wrapped, oneLine + (oneLine - 40.0f)); // at least one more line
    EXPECT_NEAR(wrapped - 40.0f, message.Layout().bounds.height, 1.0f);
}

// A panel that a tween has scaled away, with its wrapped, best-fit message, leaves no trace.
TEST_F(RenderFixture, AnObjectScaledToNothingDrawsNothing) {
    UIBuilder root = UIBuilder::Root("Canvas");
    root.Child("Background").Stretch().AddImage(background);
    UIBuilder panel = Box(root, "panel", 100, 800, 880, 110);
    panel.AddImage(red).SetShadow({0, 8}, Color::Black());
    Text& message = panel.Child("message").Stretch({40, 40, 16, 16}).AddLabel("Well done! Now spell EAR", "body");
    message.SetColor(Color::White());
    message.SetWrap(true);
    // Best fit may pick a size between 60 percent of the style's size and the full size, so the
    // message has to be fitted even when the panel has no extent.
    message.SetBestFit(true, message.FontSize() * 0.6f, message.FontSize());
    // Zero on a single axis is tried as well as on both, since a box with one side left could
    // still show up as a line.
    for (const Vec2 scale : {Vec2{0.0f, 0.0f}, Vec2{0.0f, 1.0f}, Vec2{1.0f, 0.0f}}) {
        panel.Object().transform().SetLocalScale(scale);
        app.RunFrames(1);
        int lit = 0;
        // The scan runs from 100 units below the panel to 90 above it, so a stray shadow or glyph
        // outside the box is counted too.
        for (float x = 100; x < 980; x += 2)
            for (float y = 700; y < 1000; y += 2)
                lit += Near(At(x, y), background) ? 0 : 1;
        EXPECT_EQ(lit, 0) << "at scale " << scale.x << "," << scale.y;
    }
}

TEST_F(RenderFixture, UnchangedFramesReuseTheirTextures) {
    UIBuilder root = UIBuilder::Root("Canvas");
    // The tiles differ only in position, 100 units apart; size, radius and letter are the same.
    for (int i = 0; i < 10; ++i) {
        UIBuilder tile = Box(root, "tile", 50.0f + 100.0f * i, 900, 90, 90);
        tile.AddImage(blue).SetCornerRadius(20);
        tile.Child("Letter").Stretch().AddLabel("Ж", "title");
    }
    // The first frames create the textures the tiles need. Counting starts after them, so the next
    // five frames must add none.
    app.RunFrames(2);
    const RenderStats before = renderer.Stats();
    app.RunFrames(5);
    const RenderStats after = renderer.Stats();
    EXPECT_EQ(after.texturesCreated, before.texturesCreated);
    // Shows that five frames were really rendered, without which an unchanged texture count would
    // prove nothing.
    EXPECT_EQ(after.frames, before.frames + 5);
}

} // namespace
} // namespace engine
