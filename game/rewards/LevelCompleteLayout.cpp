/*
 * Creates the object tree of the level-complete page and hands pointers to its parts to
 * LevelCompleteScreen and the panel components, which fill and animate them later. Build makes the
 * screen component first, then the Add methods attach their parts and store what the screen needs.
 * The regular panel copies the points panel from the screen, so the coins have to be built before
 * it. Several parts start at zero scale or zero alpha and stay unseen until an animation brings
 * them in.
 */
#include "game/rewards/LevelCompleteLayout.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/menus/ButtonWithTagLayout.h"
#include "game/monetization/GameplayEndscreenMultiplierRewardButton.h"
#include "game/rewards/ChapterUnlockTransitionLayout.h"
#include "game/rewards/LevelCompletePointsPanelUI.h"
#include "game/rewards/LevelCompleteScreen.h"
#include "game/rewards/LevelEndPointsDial.h"
#include "game/rewards/RegularPanelUI.h"
#include "game/rewards/ReplayPanelUI.h"
#include "game/rewards/ScratchCardLayout.h"
#include "game/ui/LayoutText.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

namespace {

// Material Icons glyphs.
constexpr const char* kCoinIcon = "\uE263";
constexpr const char* kPlusIcon = "\uE145";
constexpr const char* kHomeIcon = "\uE88A";
constexpr const char* kCardIcon = "\uE8F6";

// Larger values lie higher: the title at 610 is above the buttons at -700. kContinueY places the
// continue button of the regular panel and both buttons of the replay panel, so changing it moves
// all three.
constexpr float kTitleY = 610.0f;
constexpr float kChapterNameY = 455.0f;
constexpr float kProgressY = 360.0f;
constexpr engine::Vec2 kProgressSize{760.0f, 64.0f};
constexpr float kDialY = 80.0f;
constexpr float kCoinsY = -300.0f;
constexpr float kMultiplierY = -500.0f;
constexpr float kContinueY = -700.0f;
constexpr engine::Vec2 kContinueSize{620.0f, 180.0f};

} // namespace

// The lambda defers the building until the template supplies a root object.
engine::Template LevelCompleteLayout::Page() {
    return engine::Template(std::string(ScreenIDs::levelCompletedScreenID),
                            [](engine::GameObject& root) { Build(root); });
}

// The page sorts like the other pages, on the default layer at order 0.
void LevelCompleteLayout::Build(engine::GameObject& root) {
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);

    LevelCompleteScreen& screen = root.AddComponent<LevelCompleteScreen>();
    screen.id = std::string(ScreenIDs::levelCompletedScreenID);
    screen.adjustForBannerAd = true;

    // These parts share one parent so that the screen can switch them off together at a chapter's
    // end, while the scratch card and the transition, which are children of the page itself, stay
    // usable.
    const engine::UIBuilder elements = page.Child("LevelCompleteElements");
    elements.Stretch();
    screen.levelCompleteElementsObject = &elements.Object();
    AddTitle(elements, screen);
    AddChapterProgress(elements, screen);
    AddPointsDial(elements, screen);
    // Must come before AddRegularPanel, which reads screen.pointsPanel; in the other order the
    // regular panel would keep whatever the pointer held before.
    AddCoinsPanel(elements, screen);
    AddRegularPanel(elements, screen);
    AddReplayPanel(elements, screen);
    screen.scratchCardUI = &ScratchCardLayout::Build(page);
    screen.chapterUnlockTransition = &ChapterUnlockTransitionLayout::Build(page);
}

void LevelCompleteLayout::AddTitle(const engine::UIBuilder& elements, LevelCompleteScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder title = elements.Child("Title");
    title.At({0.0f, kTitleY}).Size({860.0f, 180.0f});
    engine::Image& badge = title.Child("Badge").Stretch().AddPanel("primaryButton", "large");
    badge.SetOutline(6.0f, theme.Palette("outline"));
    badge.SetRaycastTarget(false);
    engine::Text& text = LayoutText::Label(title.Child("LevelText").Stretch({30.0f, 30.0f, 10.0f, 10.0f}), "", "title");
    text.SetColor(theme.Palette("textDark"));
    // The theme's own size is the upper bound, so a long title shrinks towards 40 and a short one
    // is not blown up.
    text.SetBestFit(true, 40.0f, text.FontSize());
    // ResetElements sets the same zero scale for a showing with a payload; here it hides the title
    // until then.
    title.Object().transform().SetLocalScale({0.0f, 0.0f});
    screen.levelTextContainer = &title.Object().transform();
    screen.levelText = &text;
}

void LevelCompleteLayout::AddChapterProgress(const engine::UIBuilder& elements, LevelCompleteScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::Text& name = LayoutText::Label(elements.Child("ChapterName").At({0.0f, kChapterNameY}).Size({900.0f, 90.0f}), "",
                               "subtitle");
    name.SetBestFit(true, 32.0f, name.FontSize());
    screen.chapterNameText = &name;

    const engine::UIBuilder progress = elements.Child("ChapterProgress");
    progress.At({-40.0f, kProgressY}).Size(kProgressSize);
    // The group fades the track, the fill, the count and the badge as one; the chapter name is
    // outside it and does not fade with them.
    screen.chapterProgressCG = &progress.AddGroup();
    engine::Image& track = progress.Child("Track").Stretch().AddImage(theme.Palette("surfaceMuted"));
    track.SetCornerRadius(kProgressSize.y * 0.5f);
    track.SetOutline(4.0f, theme.Palette("outline"));
    track.SetRaycastTarget(false);
    engine::Image& fill = progress.Child("Fill").Stretch({6.0f, 6.0f, 6.0f, 6.0f}).AddImage(engine::Color::White());
    fill.SetGradient(theme.GradientOf("coin"));
    // The fill is inset by 6 on each side, so its height is 64 - 12 = 52 and a radius of 26 keeps
    // its ends round, as 32 does for the track.
    fill.SetCornerRadius((kProgressSize.y - 12.0f) * 0.5f);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    screen.chapterProgressSlider = &fill;
    engine::Text& count = LayoutText::Label(progress.Child("ProgressText").Stretch(), "", "body");
    count.SetColor(theme.Palette("textDark"));
    screen.chapterProgressText = &count;

    // The chapter's reward waits at the end of the bar; it shakes when the chapter is done.
    const engine::UIBuilder card = progress.Child("ScratchCardBadge");
    // Hung on the right end of the bar and 50 beyond it; the bar's own shift of 40 to the left
    // makes up for part of that width.
    card.Anchor({1.0f, 0.5f}).At({50.0f, 0.0f}).Size({120.0f, 120.0f});
    engine::Image& disc = card.AddCircle(theme.Palette("accent"));
    disc.SetOutline(6.0f, theme.Palette("outline"));
    disc.SetRaycastTarget(false);
    LayoutText::Icon(card.Child("Icon").Stretch(), kCardIcon, 72.0f, theme.Palette("textOnPrimary"));
    screen.scratchCardRect = &card.Object().transform();
}

// The screen keeps addresses of members of a local Parts, which works as long as those members are
// references to components in the tree; one held by value would leave a dangling pointer.
void LevelCompleteLayout::AddPointsDial(const engine::UIBuilder& elements, LevelCompleteScreen& screen) {
    const LevelEndPointsDial::Parts dial = LevelEndPointsDial::Build(elements, kDialY);
    screen.intelligenceAnim = &dial.panelAnimator;
    screen.intelligenceAnimCallback = &dial.relay;
    screen.needleAnim = &dial.needleAnimator;
    screen.gamePointsText = &dial.points;
    screen.streakIconRect = &dial.star;
}

void LevelCompleteLayout::AddCoinsPanel(const engine::UIBuilder& elements, LevelCompleteScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder panel = elements.Child("CoinsPanel");
    panel.At({0.0f, kCoinsY}).Size({900.0f, 230.0f});
    LevelCompletePointsPanelUI& coins = panel.Object().AddComponent<LevelCompletePointsPanelUI>();
    coins.panelCG = &panel.AddGroup();
    coins.panelCG->SetAlpha(0.0f);

    engine::Text& caption = LayoutText::Label(panel.Child("Caption").Anchor({0.5f, 1.0f}).At({0.0f, -30.0f}).Size({900.0f, 60.0f}),
                                  "", "body");
    coins.txtCoinLabel = &caption;

    const engine::UIBuilder row = panel.Child("Counters");
    // Bottom anchor and bottom pivot stand the row on the panel's lower edge: 150 of the 230 units
    // go to it, the 80 above are left to the caption.
    row.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).Size({900.0f, 150.0f});
    engine::HorizontalLayoutGroup& layout = row.AddRow(24.0f);
    // The children keep the sizes they set themselves. Two counters, the plus sign and two gaps
    // take 330 + 24 + 80 + 24 + 330 = 788 of the 900 units.
    layout.controlChildWidth = false;
    layout.controlChildHeight = false;
    layout.childForceExpandHeight = false;
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;

    // Builds one counter and returns its box. The text and the coin come back through references
    // to the component's own pointers, so a call fills three fields of the panel at once.
    const auto counter = [&](const char* name, engine::Text*& text, engine::RectTransform*& icon) -> engine::GameObject& {
        const engine::UIBuilder box = row.Child(name);
        box.Size({330.0f, 140.0f});
        box.AddPanel("panel", "pill").SetRaycastTarget(false);
        const engine::UIBuilder coin = box.Child("Coin");
        coin.Anchor({0.0f, 0.5f}).At({70.0f, 0.0f}).Size({100.0f, 100.0f});
        LayoutText::Icon(coin, kCoinIcon, 92.0f, theme.Palette("coin"));
        engine::Text& count = LayoutText::Label(box.Child("Count").Stretch({130.0f, 24.0f, 0.0f, 0.0f}), "0", "subtitle");
        count.SetBestFit(true, 32.0f, count.FontSize());
        text = &count;
        icon = &coin.Object().transform();
        return box.Object();
    };
    // The order of creation is the order in the row: level coins, plus sign, bonus coins.
    coins.regularCoinPanel = &counter("RegularCoins", coins.txtRegularCoins, coins.regularCoinRect);
    const engine::UIBuilder plus = row.Child("Plus");
    plus.Size({80.0f, 80.0f});
    LayoutText::Icon(plus, kPlusIcon, 80.0f, theme.Palette("text"));
    coins.plusIcon = &plus.Object();
    coins.extraCoinPanel = &counter("ExtraCoins", coins.txtExtraCoins, coins.extraCoinRect);
    screen.pointsPanel = &coins;
}

void LevelCompleteLayout::AddRegularPanel(const engine::UIBuilder& elements, LevelCompleteScreen& screen) {
    const engine::UIBuilder panel = elements.Child("RegularPanel");
    panel.Stretch();
    RegularPanelUI& regular = panel.Object().AddComponent<RegularPanelUI>();
    regular.pointsPanelUI = screen.pointsPanel;

    const engine::UIBuilder multiplier = panel.Child("btn_multiplier");
    multiplier.At({0.0f, kMultiplierY}).Size({480.0f, 150.0f});
    regular.btnMultiplier = &GameplayEndscreenMultiplierRewardButton::Build(multiplier);
    // Built switched off and left so; the continue button below is hidden by its scale instead and
    // waits to be grown in.
    multiplier.Object().SetActive(false);

    const engine::UIBuilder next = panel.Child("btn_continue");
    next.At({0.0f, kContinueY}).Size(kContinueSize);
    next.Object().transform().SetLocalScale({0.0f, 0.0f});
    const ButtonWithTagLayout::Parts continueButton = ButtonWithTagLayout::BuildEndPageButton(next, "btn_continue");
    regular.btnContinue = &continueButton.withTag;
    // The lambda holds the panel by reference, so it is registered under the panel's own token
    // rather than the screen's.
    continueButton.button.onClick.AddListener(regular.Token(), [&regular] { regular.OnContinueClicked(); });
    screen.regularPanelUI = &regular;
}

void LevelCompleteLayout::AddReplayPanel(const engine::UIBuilder& elements, LevelCompleteScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder panel = elements.Child("ReplayPanel");
    panel.Stretch();
    ReplayPanelUI& replay = panel.Object().AddComponent<ReplayPanelUI>();

    const engine::UIBuilder home = panel.Child("btn_home");
    home.At({-330.0f, kContinueY}).Size({180.0f, 180.0f});
    engine::Image& disc = home.AddCircle(engine::Color::White());
    disc.SetGradient(theme.GradientOf("secondaryButton"));
    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    disc.SetShadow(shadow.offset, shadow.color);
    LayoutText::Icon(home.Child("Icon").Stretch(), kHomeIcon, 96.0f, theme.Palette("textOnPrimary"));
    engine::Button& homeButton = home.Object().AddComponent<engine::Button>();
    homeButton.transition = engine::Button::Transition::ColorTint;
    homeButton.SetTargetGraphic(&disc);
    homeButton.onClick.AddListener(replay.Token(), [&replay] { replay.ReplayHomeClicked(); });
    home.Object().transform().SetLocalScale({0.0f, 0.0f});
    replay.btnHome = &homeButton;

    const engine::UIBuilder next = panel.Child("btn_next");
    // With centred pivots the home button spans -420 to -240 and this one -170 to 390, a gap of
    // 70.
    next.At({110.0f, kContinueY}).Size({560.0f, kContinueSize.y});
    next.Object().transform().SetLocalScale({0.0f, 0.0f});
    const ButtonWithTagLayout::Parts nextButton = ButtonWithTagLayout::BuildEndPageButton(next, "btn_next");
    replay.btnNext = &nextButton.withTag;
    nextButton.button.onClick.AddListener(replay.Token(), [&replay] { replay.OnContinueClicked(); });
    // Hidden from the start, unlike the regular panel, as a first completion must not show these
    // buttons.
    panel.Object().SetActive(false);
    screen.replayPanelUI = &replay;
}

} // namespace PTQ
