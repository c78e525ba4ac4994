/*
 * Builds the daily reward popup and its parts in code, as templates whose functions run on each
 * instance's root object. MakeTemplate puts the settings behind one shared pointer, which the
 * popup and its tiles then hold together. Build adds the popup component first, then helpers
 * create the sections of the container and store what the popup needs in the component's fields.
 * The tiles carry nested templates for their coin and powerup items. Taps go from the buttons to
 * OnContinueButtonClicked and OnItemClicked.
 */
#include "game/rewards/DailyRewardLayout.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/rewards/UIDailyRewardPopup.h"
#include "game/ui/LayoutText.h"
#include "game/ui/PopupIDs.h"

namespace PTQ {

namespace {

// Material Icons glyphs.
constexpr const char* kCoinIcon = "\uE263";
constexpr const char* kCheckIcon = "\uE5CA";
constexpr const char* kHandIcon = "\uE913";

// Design units, from the middle of the popup unless said.
constexpr float kTitleY = 690.0f;
constexpr engine::Vec2 kTitleSize{820.0f, 150.0f};
constexpr int kColumns = 3;
constexpr engine::Vec2 kTileSize{320.0f, 340.0f};
constexpr engine::Vec2 kTileSpacing{20.0f, 20.0f};
// Gaps lie only between tiles, one fewer than the tiles: 3 * 320 + 2 * 20 = 1000 wide and, for
// three rows, 3 * 340 + 2 * 20 = 1060 high.
constexpr float kRowWidth = kColumns * kTileSize.x + (kColumns - 1) * kTileSpacing.x;
constexpr float kRowHeight = 3 * kTileSize.y + 2 * kTileSpacing.y;
constexpr float kMetaY = -640.0f;
constexpr engine::Vec2 kMetaSize{960.0f, 90.0f};
// Half heights of 45 and 75 put the message's lower edge at -685 and the button's upper edge at
// -695, so moving or enlarging either soon closes the gap of 10.
constexpr float kContinueY = -770.0f;
constexpr engine::Vec2 kContinueSize{560.0f, 150.0f};
// The tile's title strip, and the reward area below it.
constexpr float kTileTitleHeight = 84.0f;
constexpr float kTileBottomMargin = 14.0f;
// The height is the icon's 84 plus the value label's 40, so the two fill the item without
// overlapping.
constexpr engine::Vec2 kItemSize{130.0f, 124.0f};
constexpr float kItemIconSize = 84.0f;
// Has to stay below the 20 unit tile spacing, or a halo would reach the next tile.
constexpr float kHaloWidth = 12.0f;
constexpr float kFlyingIconSize = 110.0f;
constexpr float kHandSize = 170.0f;
// The hand leans in towards the first tile.
constexpr float kHandLean = 28.0f;

// For images that only dress up a control: with raycasts off, taps pass through them to what lies
// beneath. Returns the same image so that calls can be chained.
engine::Image& Decoration(engine::Image& image) {
    image.SetRaycastTarget(false);
    return image;
}

// A round powerup badge as the game page's powerup buttons draw it: the primary gradient,
// an outline and the glyph in the dark text colour.
void PowerupBadge(const engine::UIBuilder& view, float size) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder disc = view.Child("Disc");
    disc.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).Size({size, size});
    engine::Image& face = Decoration(disc.AddCircle(engine::Color::White()));
    face.SetGradient(theme.GradientOf("primaryButton"));
    face.SetOutline(4.0f, theme.Palette("outline"));
    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    face.SetShadow(shadow.offset, shadow.color);
    // The glyph is a sibling of the disc, not its child, anchored to the same square at the top of
    // the view; in a reward item the height below stays free for the value label.
    const engine::UIBuilder icon = view.Child("icon");
    icon.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).Size({size, size});
    LayoutText::Icon(icon, "", size * 0.62f, theme.Palette("textOnPrimary"));
}

void ValueLabel(const engine::UIBuilder& view) {
    const engine::UIBuilder value = view.Child("txtValue");
    value.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).Size({kItemSize.x, 40.0f});
    engine::Text& text = LayoutText::Label(value, "", "subtitle");
    // Overrides the style's size, then lets long amounts shrink from 40 down to 24 to stay within
    // the item's 130 units.
    text.SetFontSize(40.0f);
    text.SetBestFit(true, 24.0f, 40.0f);
}

void AddClaimBurst(engine::ParticleSystem& burst) {
    const engine::Theme& theme = engine::Theme::Active();
    burst.loop = false;
    burst.duration = 0.2f;
    burst.burstCount = 70;
    burst.ratePerSecond = 0.0f;
    burst.maxParticles = 90;
    burst.minSpeed = 350.0f;
    burst.maxSpeed = 950.0f;
    burst.gravity = 900.0f;
    burst.minLifetime = 0.7f;
    burst.maxLifetime = 1.3f;
    burst.startSize = 22.0f;
    burst.endSize = 6.0f;
    burst.startColor = theme.Palette("coin");
    burst.endColor = theme.Palette("accent").WithAlphaScaled(0.0f);
    burst.SetRaycastTarget(false);
}

} // namespace

engine::Template DailyRewardLayout::MakeTemplate(DailyRewardSettings settings) {
    // Moved in once and const from here on. The lambda shares ownership, so the settings live as
    // long as the template or a popup or tile made from it.
    auto shared = std::make_shared<const DailyRewardSettings>(std::move(settings));
    return engine::Template(std::string(PopupIDs::dailyReward),
                            [shared](engine::GameObject& root) { Build(root, shared); });
}

// On the popups' layer; the HUD bar is lifted over it while it shows.
void DailyRewardLayout::Build(engine::GameObject& root, const std::shared_ptr<const DailyRewardSettings>& settings) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder frame(root);
    frame.Stretch();
    frame.AddCanvas("Popups", 0, true);
    // Dims the page and keeps taps from reaching it.
    frame.Child("Background").Stretch().AddImage(theme.Palette("overlay"));

    UIDailyRewardPopup& popup = root.AddComponent<UIDailyRewardPopup>();
    // Must be set before AddRow, which passes popup.settings on to the tile template; a later
    // assignment would not reach the tiles.
    popup.settings = settings;
    popup.showAnimType = Popup::AnimType::Fade;
    popup.hideAnimType = Popup::AnimType::Fade;
    popup.showAnimEase = engine::Ease::OutQuad;
    popup.hideAnimEase = engine::Ease::InBack;
    popup.showAnimDuration = 0.5f;
    popup.hideAnimDuration = 0.5f;
    popup.hideAnimation = false;

    const engine::UIBuilder container = frame.Child("Container");
    container.Stretch();
    popup.animContainer = &container.Object().transform();
    // The order of these calls is the stacking order: effects come after the row to lie over the
    // tiles, and the hand goes on top of all.
    AddTitle(container);
    AddRow(container, popup);
    AddFooter(container, popup);
    AddEffects(container, popup);
    AddFingerPointer(container, popup);
    root.SetActive(false);
}

void DailyRewardLayout::AddTitle(const engine::UIBuilder& container) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder title = container.Child("Title");
    title.At({0.0f, kTitleY}).Size(kTitleSize);
    engine::Image& ribbon = Decoration(title.Child("Ribbon").Stretch().AddPanel("primaryButton", "large"));
    ribbon.SetOutline(6.0f, theme.Palette("outline"));
    engine::Text& text = LayoutText::LocalizedLabel(title.Child("Text").Stretch({40.0f, 40.0f, 16.0f, 16.0f}),
                                        "txt_daily_bonus_title", "title");
    text.SetColor(theme.Palette("textDark"));
    text.SetShadow(false, {}, {});
}

// The row's top edge rests at the row's height on the popup, the tiles hanging below it.
void DailyRewardLayout::AddRow(const engine::UIBuilder& container, UIDailyRewardPopup& popup) {
    const engine::UIBuilder row = container.Child("Content");
    row.Pivot({0.5f, 1.0f}).At({0.0f, UIDailyRewardPopup::kRowY}).Size({kRowWidth, kRowHeight});
    row.AddGrid(kColumns, kTileSize, kTileSpacing);
    popup.content = &row.Object().transform();
    popup.tileTemplate = Tile(popup.settings);
    // One tile goes into the row while the popup is built; the template stays in the popup, so
    // further ones can be made from it.
    popup.tileTemplate.Instantiate(&row.Object());
}

void DailyRewardLayout::AddFooter(const engine::UIBuilder& container, UIDailyRewardPopup& popup) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder meta = container.Child("MetaText");
    meta.At({0.0f, kMetaY}).Size(kMetaSize);
    // The message and the button each get a group of their own, so the popup can fade them apart
    // from the rest.
    popup.metaTxtCG = &meta.AddGroup();
    engine::Text& line = LayoutText::LocalizedLabel(meta, "txt_daily_bonus_msg", "body");
    line.SetColor(theme.Palette("textMuted"));
    line.SetWrap(true);

    const engine::UIBuilder holder = container.Child("btn_continue");
    holder.At({0.0f, kContinueY}).Size(kContinueSize);
    popup.continueBtnCG = &holder.AddGroup();
    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    engine::Image& face = holder.Child("Face").Stretch().AddPanel("primaryButton", "pill");
    face.SetShadow(shadow.offset, shadow.color);
    LayoutText::LocalizedLabel(holder.Child("Label").Stretch({30.0f, 30.0f, 24.0f, 24.0f}), "btn_continue", "button");
    engine::Button& button = holder.Object().AddComponent<engine::Button>();
    // A pressed scale would fight the button's own scale tween.
    button.transition = engine::Button::Transition::ColorTint;
    button.SetTargetGraphic(&face);
    // The lambda holds the popup by reference, so the listener is tied to the popup's token.
    button.onClick.AddListener(popup.Token(), [&popup] { popup.OnContinueButtonClicked(); });
}

// Over the tiles: the burst of a claim and the flying powerup icons, which leave downwards.
void DailyRewardLayout::AddEffects(const engine::UIBuilder& container, UIDailyRewardPopup& popup) {
    const engine::UIBuilder burst = container.Child("ClaimFX");
    burst.Size({10.0f, 10.0f});
    engine::ParticleSystem& particles = burst.Object().AddComponent<engine::ParticleSystem>();
    AddClaimBurst(particles);
    popup.claimFX = &particles;

    const engine::UIBuilder pool = container.Child("PowerupPool");
    pool.Stretch();
    popup.powerupPoolParent = &pool.Object();
    popup.powerupObject = FlyingPowerup();
}

// Hung from a point above and left of the row, so that its resting place, (320, -320) from
// there, falls on the lower right of the first tile.
void DailyRewardLayout::AddFingerPointer(const engine::UIBuilder& container, UIDailyRewardPopup& popup) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder corner = container.Child("HandAnchor");
    // With a row 1000 wide this is x = -600. The resting place is then x = -280 and 210 below the
    // row's top, 60 right of and 40 below the centre of the first tile, which spans -500 to -180.
    corner.At({-kRowWidth / 2.0f - 100.0f, UIDailyRewardPopup::kRowY + 110.0f}).Size({0.0f, 0.0f});
    const engine::UIBuilder hand = corner.Child("FingerPointer");
    // The pivot is the fingertip.
    hand.Pivot({0.42f, 0.92f}).Size({kHandSize, kHandSize});
    engine::Text& glyph = LayoutText::Icon(hand, kHandIcon, kHandSize, theme.Palette("surface"));
    glyph.SetShadow(true, {0.0f, 6.0f}, theme.ShadowOf("text").color);
    // Turns around the pivot, so the fingertip stays where it is while the hand leans.
    hand.Object().transform().SetRotation(kHandLean);
    popup.fingerPointer = &hand.Object().transform();
}

engine::Template DailyRewardLayout::Tile(std::shared_ptr<const DailyRewardSettings> settings) {
    // The pointer is captured by value, so each tile shares the popup's settings and keeps them
    // alive by itself.
    return engine::Template("DailyRewardTile", [settings](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder tile(root);
        tile.Size(kTileSize);
        UIDailyRewardItem& item = root.AddComponent<UIDailyRewardItem>();
        item.settings = settings;

        // A golden halo just outside the tile's edge.
        const engine::UIBuilder ray = tile.Child("Ray");
        // Negative insets push the halo 12 units out on each side, 344 by 364 around a 320 by 340
        // tile. It is created before the background, which covers all but that rim.
        ray.Stretch({-kHaloWidth, -kHaloWidth, -kHaloWidth, -kHaloWidth});
        engine::Image& halo = Decoration(ray.AddImage(theme.Palette("coin").WithAlphaScaled(0.7f)));
        // The radius grows by the same 12 to keep the rim equally wide around the corners.
        halo.SetCornerRadius(theme.Radius("medium") + kHaloWidth);
        item.rayImage = &ray.Object();

        engine::Image& background = tile.Child("Background").Stretch().AddPanel("lockedTile", "medium");
        background.SetOutline(5.0f, theme.Palette("outline"));
        item.bgImage = &background;

        const engine::UIBuilder title = tile.Child("Title");
        // Runs from 12 to 76 units below the tile's top, which leaves 8 before the reward area
        // begins at 84.
        title.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -12.0f}).Size({kTileSize.x - 30.0f, kTileTitleHeight - 20.0f});
        engine::Text& titleText = LayoutText::Label(title, "", "subtitle");
        titleText.SetFontSize(46.0f);
        titleText.SetBestFit(true, 28.0f, 46.0f);
        item.txtTitle = &titleText;

        const engine::UIBuilder rewards = tile.Child("Rewards");
        rewards.Stretch({0.0f, 0.0f, kTileTitleHeight, kTileBottomMargin});
        item.rewardItemsParent = &rewards.Object().transform();
        item.rewardItemsGroup = &rewards.AddGroup();
        item.coinItemPrefab = CoinItem();
        item.powerupItemPrefab = PowerupItem();

        // Comes after the rewards, so the mark lies over them.
        const engine::UIBuilder claimed = tile.Child("Claimed");
        claimed.At({0.0f, -20.0f}).Size({150.0f, 150.0f});
        engine::Image& mark = Decoration(claimed.AddCircle(theme.Palette("success")));
        mark.SetOutline(6.0f, theme.Palette("outline"));
        LayoutText::Icon(claimed.Child("Check").Stretch(), kCheckIcon, 110.0f, theme.Palette("text"));
        item.claimedIcon = &claimed.Object();

        engine::Button& button = root.AddComponent<engine::Button>();
        button.SetTargetGraphic(&background);
        button.onClick.AddListener(item.Token(), [&item] { item.OnItemClicked(); });
        item.button = &button;
    });
}

engine::Template DailyRewardLayout::CoinItem() {
    return engine::Template("DailyRewardCoin", [](engine::GameObject& root) {
        const engine::UIBuilder view(root);
        view.Size(kItemSize);
        const engine::UIBuilder icon = view.Child("icon");
        icon.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).Size({kItemIconSize, kItemIconSize});
        LayoutText::Icon(icon, kCoinIcon, kItemIconSize, engine::Theme::Active().Palette("coin"));
        ValueLabel(view);
    });
}

engine::Template DailyRewardLayout::PowerupItem() {
    return engine::Template("DailyRewardPowerup", [](engine::GameObject& root) {
        const engine::UIBuilder view(root);
        view.Size(kItemSize);
        // Unlike the coin's plain glyph this is a badge with a disc, but both kinds name their
        // children icon and txtValue alike.
        PowerupBadge(view, kItemIconSize);
        ValueLabel(view);
    });
}

engine::Template DailyRewardLayout::FlyingPowerup() {
    return engine::Template("FlyingPowerup", [](engine::GameObject& root) {
        const engine::UIBuilder view(root);
        // As large as the badge itself, as no value label has to fit below it.
        view.Size({kFlyingIconSize, kFlyingIconSize});
        PowerupBadge(view, kFlyingIconSize);
    });
}

} // namespace PTQ
