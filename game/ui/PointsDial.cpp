/*
 * Builds the dial and the points row as children of a given panel, using the active theme's
 * colours. It returns references to the three pieces a page drives afterwards: the needle's
 * animator, the star and the count. The animator is added without clips, so the needle has nothing
 * to play until the page supplies them.
 */
#include "game/ui/PointsDial.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/LayoutText.h"

namespace PTQ {

namespace {

constexpr const char* kStarIcon = "\uE838";
constexpr float kHubSize = 46.0f;
constexpr float kStarSize = 96.0f;
constexpr float kRowHeight = 140.0f;

} // namespace

PointsDial::Parts PointsDial::Build(const engine::UIBuilder& panel, engine::Vec2 panelSize, float dialSize,
                                    engine::Vec2 needleSize, float dialTop, float pointsInset) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder dial = panel.Child("Dial");
    // Anchor and pivot both sit at the top centre, so a dialTop of 40 puts the dial's upper edge
    // 40 below the panel's.
    dial.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -dialTop}).Size({dialSize, dialSize});
    engine::Image& face = dial.AddCircle(engine::Color::White());
    face.SetGradient(theme.GradientOf("panel"));
    face.SetOutline(10.0f, theme.Palette("primary"));
    face.SetRaycastTarget(false);
    const engine::UIBuilder needle = dial.Child("Needle");
    // The pivot at the bottom centre makes the needle swing around its base instead of its middle.
    needle.Pivot({0.5f, 0.0f}).Size(needleSize);
    engine::Image& bar = needle.AddImage(theme.Palette("accent"));
    // Half the width rounds the ends fully: a needle 20 wide gets a radius of 10.
    bar.SetCornerRadius(needleSize.x * 0.5f);
    bar.SetRaycastTarget(false);
    engine::Animator& needleAnimator = needle.Object().AddComponent<engine::Animator>();
    dial.Child("Hub").Size({kHubSize, kHubSize}).AddCircle(theme.Palette("primary")).SetRaycastTarget(false);

    const engine::UIBuilder row = panel.Child("Points");
    row.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).Size({panelSize.x, kRowHeight});
    const engine::UIBuilder star = row.Child("Star");
    star.Anchor({0.0f, 0.5f}).At({70.0f, 0.0f}).Size({kStarSize, kStarSize});
    engine::Text& glyph = LayoutText::Label(star, kStarIcon, "icon");
    glyph.SetColor(theme.Palette("coin"));
    glyph.SetFontSize(88.0f);
    engine::Text& points = LayoutText::Label(row.Child("GamePoints").Stretch({pointsInset, 20.0f, 0.0f, 0.0f}), "0", "display");
    // The count starts at the style's own size and may shrink to 60 as the number grows longer.
    points.SetBestFit(true, 60.0f, points.FontSize());
    // These are references into the panel's objects, so they must not be used after the panel is
    // destroyed.
    return Parts{needleAnimator, star.Object().transform(), points};
}

} // namespace PTQ
