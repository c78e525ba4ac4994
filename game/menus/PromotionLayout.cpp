/*
 * Builds the widget trees of two promotion panels as templates and wires the widgets into
 * UIAppPromotion and UISocialMedia. AppCarousel and SocialRow just wrap a build function; the
 * widgets appear when the template is instantiated, in the colours of the theme active at that
 * moment. Both get their items from PictureButton and hand the item template and the picture map
 * to the panel's component, which is added last, when the objects it points to already exist.
 */
#include "game/menus/PromotionLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/menus/PromotionItem.h"
#include "game/menus/SocialMediaPromotionItem.h"
#include "game/menus/UIAppPromotion.h"
#include "game/menus/UISocialMedia.h"

namespace PTQ {

namespace {

// Above the pages, below the HUD bar and the popups.
constexpr const char* kLayer = "Screens";
constexpr int kOrder = 10;
constexpr engine::Vec2 kCarouselSize{640.0f, 120.0f};
// Measured from the bottom of the layer: the carousel spans 215 to 335, its dots 193 to 209 and
// the social row 60 to 170, so the three do not overlap.
constexpr float kCarouselBottom = 215.0f;
constexpr float kDotSize = 16.0f;
constexpr float kIconSize = 110.0f;
constexpr float kRowBottom = 60.0f;

// A picture button: the image fills it, a glyph sits on it for built-in pictures.
template <typename Item>
void PictureButton(engine::GameObject& root, engine::Vec2 size, float cornerRadius, float glyphSize) {
    root.transform().SetSizeDelta(size);
    // A layout group goes by the preferred size, not by the transform's own, so both are given the
    // same numbers.
    engine::LayoutElement& element = root.AddComponent<engine::LayoutElement>();
    element.preferredWidth = size.x;
    element.preferredHeight = size.y;
    const engine::UIBuilder box(root);
    engine::Image& picture = box.AddImage(engine::Theme::Active().Palette("surface"));
    picture.SetCornerRadius(cornerRadius);
    engine::Text& glyph = box.Child("Glyph").Stretch().AddLabel("", "icon");
    glyph.SetFontSize(glyphSize);
    glyph.SetColor(engine::Theme::Active().Palette("textOnPrimary"));
    glyph.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    // The glyph covers the whole image, so it is left out of hit testing and taps land on the
    // image behind it.
    glyph.SetRaycastTarget(false);
    Item& item = root.AddComponent<Item>();
    item.img = &picture;
    item.glyph = &glyph;
    item.btn = &root.AddComponent<engine::Button>();
}

engine::Template AppItem() {
    return engine::Template("PromotionItem", [](engine::GameObject& root) {
        PictureButton<PromotionItem>(root, kCarouselSize, 28.0f, 90.0f);
    });
}

engine::Template PageDot() {
    return engine::Template("PageDot", [](engine::GameObject& root) {
        engine::LayoutElement& element = root.AddComponent<engine::LayoutElement>();
        element.preferredWidth = kDotSize;
        element.preferredHeight = kDotSize;
        engine::UIBuilder(root).Size({kDotSize, kDotSize}).AddCircle(engine::Theme::Active().Palette("textMuted"));
    });
}

engine::Template SocialItem() {
    return engine::Template("SocialMediaPromotionItem", [](engine::GameObject& root) {
        // A radius of half the side, 55 for 110, turns the square into a circle.
        PictureButton<SocialMediaPromotionItem>(root, {kIconSize, kIconSize}, kIconSize / 2.0f, 80.0f);
    });
}

} // namespace

engine::Template PromotionLayout::AppCarousel(const PromotionArt& art) {
    // art is captured by value because the build function can run after the caller's object is
    // gone.
    return engine::Template("AppPromotion", [art](engine::GameObject& root) {
        const engine::UIBuilder layer(root);
        layer.Stretch();
        layer.AddCanvas(kLayer, kOrder).SetEnabled(false);
        layer.AddGroup().ChangeInteraction(false);

        const engine::UIBuilder content = layer.Child("AnimationContent");
        content.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, kCarouselBottom}).Size(kCarouselSize);
        const engine::UIBuilder view = content.Child("ScrollView");
        view.Stretch();
        engine::ScrollRect& pager = view.AddScroll(false);
        // An item is 640 wide, as is the view, and the row has no spacing, so a page holds one
        // whole item.
        pager.snapToPages = true;
        pager.inertia = false;
        engine::GameObject& items = pager.Content()->gameObject();
        engine::UIBuilder(items).AddRow(0.0f);
        const engine::Template item = AppItem();
        item.Instantiate(&items);

        const engine::UIBuilder dots = content.Child("Pagination");
        // The top edge hangs 6 below the bottom edge of content. As a child of content, the dots
        // move along with the scroll view when content moves.
        dots.Anchor({0.5f, 0.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -6.0f}).Size({kCarouselSize.x, kDotSize});
        dots.AddRow(18.0f).childAlignment = engine::ChildAlignment::MiddleCenter;
        const engine::Template dot = PageDot();
        dot.Instantiate(&dots.Object());

        UIAppPromotion& promotion = root.AddComponent<UIAppPromotion>();
        promotion.promotionItemsParent = &items;
        promotion.paginationParent = &dots.Object();
        promotion.promotionScrollView = &view.Object();
        promotion.animationContent = &content.Object();
        promotion.itemTemplate = item;
        promotion.dotTemplate = dot;
        promotion.appThumbDict = art.appThumbs;
    });
}

engine::Template PromotionLayout::SocialRow(const PromotionArt& art) {
    return engine::Template("SocialPromotion", [art](engine::GameObject& root) {
        const engine::UIBuilder layer(root);
        layer.Stretch();
        layer.AddCanvas(kLayer, kOrder).SetEnabled(false);

        const engine::UIBuilder row = layer.Child("Items");
        row.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, kRowBottom}).Size({kCarouselSize.x, kIconSize});
        // The row is 640 wide. With icons of 110 set 36 apart, four take 4 * 110 + 3 * 36 = 548,
        // while five take 694 and stick out of it.
        row.AddRow(36.0f).childAlignment = engine::ChildAlignment::MiddleCenter;
        const engine::Template item = SocialItem();
        item.Instantiate(&row.Object());

        UISocialMedia& social = root.AddComponent<UISocialMedia>();
        social.promotionItemsParent = &row.Object();
        social.itemTemplate = item;
        social.socialMediaImgMap = art.socialIcons;
    });
}

} // namespace PTQ
