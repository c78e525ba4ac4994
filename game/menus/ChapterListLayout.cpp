/*
 * Builds the chapter page and the item it repeats, as two templates. The page is a vertical scroll
 * whose parts, together with the item template, are handed to UIPackScreen. The item is a tappable
 * card whose picture, texts and state panels are handed to PackItemUI. Texts are left empty here,
 * so the layout fixes places and styles while those components supply the content.
 */
#include "game/menus/ChapterListLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/menus/PackItemUI.h"
#include "game/menus/UIPackScreen.h"
#include "game/ui/LayoutText.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

namespace {

using HAlign = engine::TextStyle::HorizontalAlign;

// Material Icons glyphs.
constexpr const char* kLockIcon = "\uE897";
constexpr const char* kPlayIcon = "\uE037";
constexpr const char* kDoneIcon = "\uE86C";
constexpr const char* kLoadingIcon = "\uE88B";

// Design units.
constexpr float kHudHeight = 170.0f;
// Three items and their gaps fill the view below the HUD, as the scroll stops expect.
constexpr float kItemHeight = 520.0f;
// An item and its gap make a step of 560; three items with the two gaps between them take 3 * 520
// + 2 * 40 = 1640.
constexpr float kItemSpacing = 40.0f;
// Room at the sides for the active chapter to grow into as it pulses.
constexpr float kSideMargin = 110.0f;
constexpr float kThumbnailHeight = 300.0f;
constexpr float kMargin = 28.0f;

} // namespace

engine::Template ChapterListLayout::Page() {
    return engine::Template(std::string(ScreenIDs::chapterScreenID), [](engine::GameObject& root) { Build(root); });
}

engine::Template ChapterListLayout::Item() {
    return engine::Template("PackItem", [](engine::GameObject& root) { BuildItem(root); });
}

void ChapterListLayout::Build(engine::GameObject& root) {
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);
    UIPackScreen& screen = root.AddComponent<UIPackScreen>();
    screen.id = std::string(ScreenIDs::chapterScreenID);
    screen.packItemUIPrefab = Item();

    const engine::UIBuilder view = page.Child("PackScroll");
    // The insets run left, right, top, bottom, so the third one keeps the strip under the HUD
    // free.
    view.Stretch({0.0f, 0.0f, kHudHeight, 0.0f});
    engine::ScrollRect& scroll = view.AddScroll(true);
    const engine::UIBuilder content(scroll.Content()->gameObject());
    // The padding is 110 at each side, 40 above the first item and 80 below the last.
    engine::VerticalLayoutGroup& column =
        content.AddColumn(kItemSpacing, {kSideMargin, kSideMargin, kItemSpacing, kItemSpacing * 2.0f});
    // The screen component was added before these parts existed, so it receives them here.
    screen.scrollRect = &scroll;
    screen.packListContainer = &content.Object();
    screen.contentLayoutGroup = &column;
}

void ChapterListLayout::BuildItem(engine::GameObject& root) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder item(root);
    // 1080 - 2 * 110 = 860, the width the column's side padding leaves on a 1080 wide page.
    item.Size({1080.0f - 2.0f * kSideMargin, kItemHeight});
    // Gives the column the same height as the Size above; the two must stay equal for the scroll
    // step to hold.
    root.AddComponent<engine::LayoutElement>().preferredHeight = kItemHeight;
    engine::Image& card = item.AddPanel("panel", "large");
    root.AddComponent<engine::Button>().SetTargetGraphic(&card);
    PackItemUI& pack = root.AddComponent<PackItemUI>();
    pack.lockedColorLevelText = theme.Palette("disabled");
    pack.unlockedColorLevelText = theme.Palette("textMuted");

    const engine::UIBuilder thumbnailFrame = item.Child("ThumbnailFrame");
    thumbnailFrame.Anchor({0.0f, 1.0f}, {1.0f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -kMargin});
    // The frame is stretched across the card, so the negative width is taken off the card's: 860 -
    // 56 = 804. The height is not stretched and is simply 300.
    thumbnailFrame.Object().transform().SetSizeDelta({-2.0f * kMargin, kThumbnailHeight});
    thumbnailFrame.AddImage(theme.Palette("outline")).SetCornerRadius(theme.Radius("medium"));
    const engine::UIBuilder thumbnail = thumbnailFrame.Child("Thumbnail");
    // The inset of 6 lets the outline colour of the frame show around the picture as a border.
    thumbnail.Stretch({6.0f, 6.0f, 6.0f, 6.0f});
    engine::Image& picture = thumbnail.AddImage(engine::Color::White());
    picture.SetGradient(theme.GradientOf("thumbnail"));
    picture.SetCornerRadius(theme.Radius("medium"));
    // Lets a tap on the picture reach the card's button.
    picture.SetRaycastTarget(false);
    pack.thumbnailImg = &picture;

    const engine::UIBuilder loading = thumbnailFrame.Child("LoadingPanel");
    loading.Stretch();
    const engine::UIBuilder hourglass = loading.Child("Hourglass");
    hourglass.Size({120.0f, 120.0f});
    LayoutText::Icon(hourglass, kLoadingIcon, 104.0f).SetColor(theme.Palette("textMuted"));
    // Hidden from the start; PackItemUI gets the object so that it can show it.
    loading.Object().SetActive(false);
    pack.loadingPanel = &loading.Object();

    // Splits what is left under the picture into two equal lines: textTop is 28 + 300 + 16 = 344,
    // and each line gets (520 - 344 - 28) / 2 = 74.
    const float textTop = kMargin + kThumbnailHeight + 16.0f;
    const float textHeight = (kItemHeight - textTop - kMargin) * 0.5f;
    const engine::UIBuilder name = item.Child("DisplayName");
    // The bottom inset is 520 - 344 - 74 = 102, so the name runs from 344 to 418 and the level
    // count below it from 418 to 492. The right inset of 150 leaves room for the badge, which
    // reaches in 90 + 55 = 145 when centred on its point.
    name.Stretch({kMargin + 12.0f, 150.0f, textTop, kItemHeight - textTop - textHeight});
    pack.displayNameText = &LayoutText::Label(name, "", "title", HAlign::Left);
    // The style's own size is the upper limit, so a long name shrinks towards 36 and a short one
    // does not grow.
    pack.displayNameText->SetBestFit(true, 36.0f, pack.displayNameText->FontSize());
    const engine::UIBuilder levels = item.Child("NumberOfLevels");
    levels.Stretch({kMargin + 12.0f, 150.0f, textTop + textHeight, kMargin});
    pack.numberOfLevelsText = &LayoutText::Label(levels, "", "subtitle", HAlign::Left);
    pack.numberOfLevelsText->SetBestFit(true, 28.0f, pack.numberOfLevelsText->FontSize());

    // The badges share one corner and cover each other, so only one of them can be readable at a
    // time.
    const auto badge = [&item](std::string nameOfBadge, const char* glyph, engine::Color color) {
        const engine::UIBuilder made = item.Child(std::move(nameOfBadge));
        made.Anchor({1.0f, 0.0f}).At({-90.0f, 90.0f}).Size({110.0f, 110.0f});
        LayoutText::Icon(made, glyph, 96.0f).SetColor(color);
        return &made.Object();
    };
    const engine::UIBuilder shade = item.Child("LockShade");
    shade.Stretch();
    engine::Image& dim = shade.AddImage(theme.Palette("overlay"));
    dim.SetCornerRadius(theme.Radius("large"));
    // The shade covers the whole card, and without this it would catch the taps meant for the
    // card's button.
    dim.SetRaycastTarget(false);
    // The shade and the lock icon are separate objects but go into one list, so the locked state
    // can switch them together. Unlike the loading panel, the state panels are not hidden here.
    pack.lockPanels = {&shade.Object(), badge("LockIcon", kLockIcon, theme.Palette("textMuted"))};
    pack.activePanel = badge("ActivePanel", kPlayIcon, theme.Palette("primary"));
    pack.completedPanel = badge("CompletedPanel", kDoneIcon, theme.Palette("success"));
}

} // namespace PTQ
