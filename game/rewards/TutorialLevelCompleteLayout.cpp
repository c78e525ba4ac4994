/*
 * Builds the widget tree of the tutorial's end page in code and authors the clips it plays. Page
 * wraps Build in a template; Build adds the screen component first, then each Add step creates one
 * part under the page and writes pointers to it into that component. The gift step also fills a
 * second component and hands it to the screen. The clips are only defined here: the screen and the
 * gift start them by name or trigger, and two of them answer with named events, so these strings
 * have to match on both sides.
 */
#include "game/rewards/TutorialLevelCompleteLayout.h"
#include <string>
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/rewards/TutorialLevelCompleteScreen.h"
#include "game/rewards/TutorialWelcomeBonusGiftUI.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/LayoutText.h"
#include "game/ui/PointsDial.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

namespace {

// Material Icons glyphs.
constexpr const char* kCoinIcon = "\uE263";

// Design units, from the middle of the page unless said.
constexpr float kTitleFromTop = -360.0f;
constexpr engine::Vec2 kTitleSize{780.0f, 170.0f};
constexpr float kPointsY = 130.0f;
constexpr float kDialSize = 300.0f;
constexpr engine::Vec2 kNeedleSize{18.0f, 122.0f};
constexpr float kWelcomeY = -300.0f;
constexpr engine::Vec2 kWelcomeSize{880.0f, 150.0f};
constexpr float kPlayY = -580.0f;
constexpr engine::Vec2 kPlaySize{620.0f, 190.0f};
// Over the page title.
constexpr float kBannerEndY = 600.0f;
// The title sits 360 below the top edge, and that edge is 960 above the middle in the 1920 design,
// so the title stands at 960 - 360 = 600. The banner stops at the same 600 and is larger than the
// 780 by 170 title, so it hides it.
constexpr engine::Vec2 kBannerSize{900.0f, 190.0f};
constexpr float kGiftSize = 360.0f;
constexpr float kGiftCoinSize = 230.0f;
constexpr float kGiftTextY = -250.0f;

engine::Image& Decoration(engine::Image& image) {
    // Keeps the image from catching touches meant for something else, and returns the same image
    // so that calls can be chained on it.
    image.SetRaycastTarget(false);
    return image;
}

// The points panel grows in and reports when it is up; at the end of the count it gives a pulse.
void AddPointsClips(engine::Animator& animator) {
    engine::AnimationClip show("IntelligenceLevelCompleteShow");
    // An empty track name drives the object that holds the animator, here the whole panel. The
    // scale overshoots to 1.08 at 0.3 s and is back at 1.0 by 0.45 s.
    const engine::AnimationCurve grow{{0.0f, 0.6f}, {0.3f, 1.08f}, {0.45f, 1.0f}};
    show.AddTrack("", engine::AnimatedProperty::ScaleX, grow);
    show.AddTrack("", engine::AnimatedProperty::ScaleY, grow);
    show.AddTrack("", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 0.0f, 0.25f, 1.0f));
    // Comes 0.05 s after the last scale key, so the panel is at rest when AnimateSequence goes on.
    // That routine waits for this exact name.
    show.AddEvent(0.5f, "ShowComplete");
    engine::AnimationClip finished("IntelligenceLevelCompleteScoreFinished");
    const engine::AnimationCurve pulse{{0.0f, 1.0f}, {0.15f, 1.12f}, {0.35f, 1.0f}};
    finished.AddTrack("", engine::AnimatedProperty::ScaleX, pulse);
    finished.AddTrack("", engine::AnimatedProperty::ScaleY, pulse);
    // Holds alpha at 1 for the length of the pulse, so the panel stays visible while this clip
    // drives it.
    finished.AddTrack("", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.0f, 1.0f, 0.35f, 1.0f));
    animator.AddClip(std::move(show));
    animator.AddClip(std::move(finished));
}

// "Rotate" sweeps the needle to and fro while the points come in; "Idle" settles it on the reading.
void AddNeedleClips(engine::Animator& animator) {
    engine::AnimationClip rotating("NeedleRotate", true);
    // The first and last keys are both 100, so one 0.7 s sweep runs into the next without a jump,
    // however long the count takes.
    rotating.AddTrack("", engine::AnimatedProperty::Rotation, {{0.0f, 100.0f}, {0.35f, -80.0f}, {0.7f, 100.0f}});
    engine::AnimationClip idling("NeedleIdle");
    // Swings past the reading to -50, comes back to -28 and rests at -35.
    idling.AddTrack("", engine::AnimatedProperty::Rotation,
                    {{0.0f, 100.0f}, {0.4f, -50.0f}, {0.6f, -28.0f}, {0.8f, -35.0f}});
    animator.AddClip(std::move(rotating));
    animator.AddClip(std::move(idling));
    animator.MapTrigger("Rotate", "NeedleRotate");
    animator.MapTrigger("Idle", "NeedleIdle");
    // With no trigger given, the needle takes the settling clip and not the endless sweep.
    animator.SetDefaultClip("NeedleIdle");
}

// "Reset" closes the box; "Open" shakes it, throws the lid off, fades the box and reports.
void AddGiftClips(engine::Animator& animator) {
    // Has to restore each property that GiftOpen changes, or a second showing would start from the
    // opened box. A new track in GiftOpen needs its counterpart here.
    engine::AnimationClip reset("GiftReset");
    for (const char* part : {"Box", "Lid"}) {
        reset.AddTrack(part, engine::AnimatedProperty::Alpha, {{0.0f, 1.0f}});
        reset.AddTrack(part, engine::AnimatedProperty::Rotation, {{0.0f, 0.0f}});
    }
    reset.AddTrack("Box", engine::AnimatedProperty::ScaleX, {{0.0f, 1.0f}});
    reset.AddTrack("Box", engine::AnimatedProperty::ScaleY, {{0.0f, 1.0f}});
    // 95 is also the height AddGiftPanel gives the lid and the height GiftOpen lifts it from, so
    // the three change together.
    reset.AddTrack("Lid", engine::AnimatedProperty::AnchoredPositionY, {{0.0f, 95.0f}});
    // The keys all lie at time zero, so the length is set by hand to give the clip a duration.
    reset.SetLength(0.05f);

    engine::AnimationClip open("GiftOpen");
    // Box and lid share the same keys for the first half second and so shake as one. After that
    // only the lid turns on, to 28 at 0.8 s, while it flies off.
    open.AddTrack("Box", engine::AnimatedProperty::Rotation,
                  {{0.0f, 0.0f}, {0.1f, -8.0f}, {0.2f, 8.0f}, {0.3f, -8.0f}, {0.4f, 8.0f}, {0.5f, 0.0f}});
    open.AddTrack("Lid", engine::AnimatedProperty::Rotation,
                  {{0.0f, 0.0f}, {0.1f, -8.0f}, {0.2f, 8.0f}, {0.3f, -8.0f}, {0.4f, 8.0f}, {0.5f, 0.0f}, {0.8f, 28.0f}});
    // The phases overlap: the lid rises from 0.5 to 0.8 s and fades from 0.6 to 0.9 s, while the
    // box shrinks and fades from 0.7 to 1.0 s.
    open.AddTrack("Lid", engine::AnimatedProperty::AnchoredPositionY, {{0.5f, 95.0f}, {0.8f, 420.0f}});
    open.AddTrack("Lid", engine::AnimatedProperty::Alpha, {{0.6f, 1.0f}, {0.9f, 0.0f}});
    const engine::AnimationCurve shrink{{0.7f, 1.0f}, {1.0f, 0.6f}};
    open.AddTrack("Box", engine::AnimatedProperty::ScaleX, shrink);
    open.AddTrack("Box", engine::AnimatedProperty::ScaleY, shrink);
    open.AddTrack("Box", engine::AnimatedProperty::Alpha, {{0.7f, 1.0f}, {1.0f, 0.0f}});
    // Falls on the last keys, when box and lid are both at alpha 0, and releases the wait in
    // AnimateGift.
    open.AddEvent(1.0f, "GiftShowComplete");

    animator.AddClip(std::move(reset));
    animator.AddClip(std::move(open));
    animator.MapTrigger("Reset", "GiftReset");
    animator.MapTrigger("Open", "GiftOpen");
}

void AddGlow(const engine::UIBuilder& at) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::ParticleSystem& glow = at.Object().AddComponent<engine::ParticleSystem>();
    glow.loop = true;
    // The gift starts and stops the glow by switching its object on and off, so the system has to
    // play whenever it is enabled.
    glow.playOnEnable = true;
    glow.burstCount = 0;
    // A steady stream with no burst: at lifetimes of 0.6 to 1.2 s, between 30 x 0.6 = 18 and 30 x
    // 1.2 = 36 particles are alive once it has settled.
    glow.ratePerSecond = 30.0f;
    glow.minSpeed = 80.0f;
    glow.maxSpeed = 220.0f;
    glow.minLifetime = 0.6f;
    glow.maxLifetime = 1.2f;
    glow.startSize = 22.0f;
    glow.endSize = 0.0f;
    glow.startColor = theme.Palette("coin");
    // Fades out to transparent white while the size shrinks to 0, so particles vanish without a
    // pop.
    glow.endColor = {255, 255, 255, 0};
    glow.SetRaycastTarget(false);
}

} // namespace

engine::Template TutorialLevelCompleteLayout::Page() {
    // The template is registered under the same id that Build writes into the screen; both read
    // the one constant.
    return engine::Template(std::string(ScreenIDs::tutorialLevelCompleteScreenID), Build);
}

// The page sorts like the other pages, on the default layer at order 0.
void TutorialLevelCompleteLayout::Build(engine::GameObject& root) {
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);

    // Added before the parts, because each step below stores its pointers in it.
    TutorialLevelCompleteScreen& screen = root.AddComponent<TutorialLevelCompleteScreen>();
    screen.id = std::string(ScreenIDs::tutorialLevelCompleteScreenID);
    AddTitle(page, screen);
    AddPointsPanel(page, screen);
    AddWelcomePanel(page, screen);
    AddPlayButton(page, screen);
    // Comes last so that the gift lies over the parts built before it.
    AddGiftPanel(page, screen);
}

void TutorialLevelCompleteLayout::AddTitle(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder title = page.Child("Title");
    title.Anchor({0.5f, 1.0f}).At({0.0f, kTitleFromTop}).Size(kTitleSize);
    engine::Image& badge = Decoration(title.Child("Badge").Stretch().AddPanel("primaryButton", "large"));
    badge.SetOutline(6.0f, theme.Palette("outline"));
    engine::Text& text = LayoutText::LocalizedLabel(title.Child("Text").Stretch({30.0f, 30.0f, 10.0f, 10.0f}),
                                        "txt_tutorial_complete_title", "title");
    text.SetColor(theme.Palette("textDark"));
    text.SetShadow(false, {}, {});
    // The container is handed over, not the badge or the text, so both scale together when the
    // title grows in.
    screen.titleRect = &title.Object().transform();
}

void TutorialLevelCompleteLayout::AddPointsPanel(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen) {
    const engine::UIBuilder panel = page.Child("PointsPanel");
    const engine::Vec2 panelSize{kDialSize + 160.0f, kDialSize + 250.0f};
    panel.At({0.0f, kPointsY}).Size(panelSize);
    // Starts hidden; the alpha track of the show clip brings it in. The group must sit on the same
    // object as the animator, since OnShowing looks it up from there.
    panel.AddGroup().SetAlpha(0.0f);

    LayoutText::LocalizedLabel(panel.Child("Caption").Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).Size({panelSize.x, 70.0f}),
                   "txt_tutorial_points", "body");

    // The parts are references to components in the tree, so the addresses stored in the screen
    // below stay good after this local is gone.
    const PointsDial::Parts dial = PointsDial::Build(panel, panelSize, kDialSize, kNeedleSize, 80.0f, 120.0f);
    AddNeedleClips(dial.needleAnimator);

    engine::Animator& animator = panel.Object().AddComponent<engine::Animator>();
    AddPointsClips(animator);
    screen.intelligenceAnim = &animator;
    // Sits beside the animator and passes the clip's events on to the function that OnShowing
    // installs.
    screen.intelligenceAnimCallback = &panel.Object().AddComponent<AnimationCallback>();
    screen.needleAnim = &dial.needleAnimator;
    screen.streakIconRect = &dial.star;
    screen.txtIntelligenceScore = &dial.points;
}

void TutorialLevelCompleteLayout::AddWelcomePanel(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder panel = page.Child("WelcomePanel");
    panel.At({0.0f, kWelcomeY}).Size(kWelcomeSize);
    // The alpha is left alone here: OnShowing hides the line and the end of AnimateSequence fades
    // it in.
    screen.welcomeGiftPanelCG = &panel.AddGroup();
    Decoration(panel.Child("Face").Stretch().AddPanel("panel", "pill"));
    // From the left edge of the 880 wide panel the label runs from 50 to 590, and the amount, set
    // 40 in from the right, from 600 to 840. That leaves a gap of 10, so widening either one makes
    // them overlap.
    LayoutText::LocalizedLabel(panel.Child("Label").Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({50.0f, 0.0f}).Size({540.0f, 110.0f}),
                   "txt_welcome_bonus", "body");
    const engine::UIBuilder amount = panel.Child("Amount");
    amount.Anchor({1.0f, 0.5f}).Pivot({1.0f, 0.5f}).At({-40.0f, 0.0f}).Size({240.0f, 110.0f});
    const engine::UIBuilder coin = amount.Child("CoinIcon");
    coin.Anchor({0.0f, 0.5f}).At({40.0f, 0.0f}).Size({80.0f, 80.0f});
    LayoutText::Label(coin, kCoinIcon, "icon").SetColor(theme.Palette("coin"));
    // The zero is replaced by the real bonus in OnShowing.
    engine::Text& bonus = LayoutText::Label(amount.Child("Bonus").Stretch({85.0f, 0.0f, 0.0f, 0.0f}), "0", "subtitle");
    bonus.SetColor(theme.Palette("coin"));
    screen.txtWelcomeBonus = &bonus;
}

void TutorialLevelCompleteLayout::AddPlayButton(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen) {
    const engine::UIBuilder play = page.Child("btn_play");
    play.At({0.0f, kPlayY}).Size(kPlaySize);
    const engine::Theme::Shadow shadow = engine::Theme::Active().ShadowOf("button");
    // Doesn't go through Decoration, so its raycasts aren't switched off: this image becomes the
    // button's target graphic below.
    engine::Image& face = play.Child("Face").Stretch().AddPanel("primaryButton", "pill");
    face.SetShadow(shadow.offset, shadow.color);
    engine::Text& label = LayoutText::LocalizedLabel(play.Child("Label").Stretch({30.0f, 30.0f, 30.0f, 30.0f}), "btn_play", "button");
    label.SetFontSize(72.0f);
    // Long translations shrink to fit, from 72 down to no less than 36.
    label.SetBestFit(true, 36.0f, 72.0f);
    engine::Button& button = play.Object().AddComponent<engine::Button>();
    // A pressed scale would fight the page's own scale tween on the button.
    button.transition = engine::Button::Transition::ColorTint;
    button.SetTargetGraphic(&face);
    screen.btnPlay = &button;
    // Scaling this object takes face and label along, so the screen can hide the whole button at
    // scale 0 and grow it in.
    screen.continueBtnTransform = &play.Object().transform();
}

// Over the rest of the page, so the gift takes the screen while it plays; off until then.
void TutorialLevelCompleteLayout::AddGiftPanel(const engine::UIBuilder& page, TutorialLevelCompleteScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder panel = page.Child("WelcomeGift");
    panel.Stretch();
    TutorialWelcomeBonusGiftUI& gift = panel.Object().AddComponent<TutorialWelcomeBonusGiftUI>();
    // One group over the whole panel lets the gift fade dim, banner, box and coin together.
    gift.screenCG = &panel.AddGroup();
    panel.Child("Dim").Stretch().AddImage(theme.Palette("overlay"));

    const engine::UIBuilder banner = panel.Child("TopBanner");
    banner.Size(kBannerSize);
    engine::Image& ribbon = Decoration(banner.Child("Ribbon").Stretch().AddPanel("secondaryButton", "large"));
    ribbon.SetOutline(6.0f, theme.Palette("outline"));
    LayoutText::LocalizedLabel(banner.Child("Text").Stretch({40.0f, 40.0f, 20.0f, 20.0f}), "txt_welcome_gift", "subtitle");
    // No position is set here, because ResetGift places the banner at its start height and
    // AnimateGift moves it to bannerEndPos.
    gift.topBanner = &banner.Object().transform();
    gift.bannerEndPos = kBannerEndY;

    const engine::UIBuilder glow = panel.Child("Glow");
    glow.Size({10.0f, 10.0f});
    AddGlow(glow);
    gift.particleEffect = &glow.Object();

    // Two levels on purpose: the gift's pop-in tween scales this outer object, while the clips
    // scale the child "Box", so tween and clip never write the same scale. The clips find their
    // targets by the child names "Box" and "Lid".
    const engine::UIBuilder box = panel.Child("GiftBox");
    box.Size({kGiftSize, kGiftSize});
    const engine::UIBuilder body = box.Child("Box");
    body.At({0.0f, -50.0f}).Size({300.0f, 230.0f});
    Decoration(body.AddImage(theme.Palette("accent"))).SetCornerRadius(24.0f);
    Decoration(body.Child("Ribbon").Size({56.0f, 230.0f}).AddImage(theme.Palette("coin")));
    const engine::UIBuilder lid = box.Child("Lid");
    lid.At({0.0f, 95.0f}).Size({340.0f, 90.0f});
    Decoration(lid.AddImage(theme.Palette("danger"))).SetCornerRadius(20.0f);
    Decoration(lid.Child("Ribbon").Size({56.0f, 90.0f}).AddImage(theme.Palette("coin")));
    Decoration(lid.Child("Bow").At({0.0f, 70.0f}).Size({90.0f, 60.0f}).AddCircle(theme.Palette("coin")));
    engine::Animator& boxAnimator = box.Object().AddComponent<engine::Animator>();
    AddGiftClips(boxAnimator);
    gift.giftBoxObject = &box.Object();
    gift.giftBoxAnim = &boxAnimator;
    gift.giftBoxAnimCallback = &box.Object().AddComponent<AnimationCallback>();

    const engine::UIBuilder coin = panel.Child("Coin");
    coin.Size({kGiftCoinSize, kGiftCoinSize});
    engine::Text& coinGlyph = LayoutText::Label(coin, kCoinIcon, "icon");
    coinGlyph.SetFontSize(kGiftCoinSize * 0.95f);
    coinGlyph.SetColor(theme.Palette("coin"));
    // The coin that pops up is also the place the flying coins take off from, so both fields point
    // to one transform.
    gift.coinIconRect = &coin.Object().transform();
    gift.coinRect = &coin.Object().transform();

    const engine::UIBuilder amount = panel.Child("CoinText");
    amount.At({0.0f, kGiftTextY}).Size({600.0f, 180.0f});
    // No pointer to the text itself is kept; AnimateGift finds it from this group when it writes
    // the bonus.
    gift.coinTextCG = &amount.AddGroup();
    LayoutText::Label(amount, "0", "display").SetColor(theme.Palette("coin"));

    const engine::UIBuilder confetti = panel.Child("Confetti");
    confetti.At({0.0f, -100.0f}).Size({10.0f, 10.0f});
    gift.confettiParticle = &ConfettiBurst::Add(confetti);

    screen.welcomeGiftUI = &gift;
    // AnimateSequence has to switch the panel on before it calls Animate.
    panel.Object().SetActive(false);
}

} // namespace PTQ
