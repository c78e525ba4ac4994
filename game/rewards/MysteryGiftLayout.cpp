/*
 * Builds the gift page in code: objects, looks, clips and the pointers the screen works with.
 * Build puts the screen component on the root first, then the three Add helpers create their parts
 * and store what the screen needs in it. AddGift joins tap area, drawn parts, animator and event
 * relay into one box. Two sets of names tie the parts together: child names serve as track paths
 * in the clips, and the trigger and event names match those in MysteryGiftItemUI.
 */
#include "game/rewards/MysteryGiftLayout.h"
#include <array>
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
#include "game/localization/LocalizedTextScript.h"
#include "game/rewards/MysteryGiftItemUI.h"
#include "game/rewards/UIMysteryGiftScreen.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/ConfettiBurst.h"
#include "game/ui/LayoutText.h"
#include "game/ui/ScreenIDs.h"

namespace PTQ {

namespace {

using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizedTextScript;

// Material Icons glyphs.
constexpr const char* kCoinIcon = "\uE263";

// Design units, from the middle of the page.
constexpr float kMessageY = 500.0f;
constexpr engine::Vec2 kMessageSize{860.0f, 180.0f};
// Centred on the page and as wide as the 1080 design, so a gift's x in the row is also its x on
// the page.
constexpr engine::Vec2 kRowSize{1080.0f, 620.0f};
constexpr engine::Vec2 kGiftSize{300.0f, 340.0f};
constexpr engine::Vec2 kBoxSize{256.0f, 200.0f};
constexpr float kBoxY = -50.0f;
constexpr engine::Vec2 kLidSize{296.0f, 76.0f};
// The box reaches from -150 to 50 and the lid from 42 to 118, so the closed lid overlaps the box
// by 8 units and no gap shows. A change to either height or y moves this seam.
constexpr float kLidY = 80.0f;
// A lift of 250 units from kLidY: the lid's lower edge ends at 292, well above the box's top at
// 50.
constexpr float kLidLiftedY = 330.0f;
constexpr float kRibbonWidth = 46.0f;
constexpr float kCoinResultY = 340.0f;
constexpr float kCoinIconSize = 170.0f;

// Each box of the row has its own paper.
constexpr std::array<const char*, MysteryGiftLayout::kGiftCount> kPapers = {"giftBoxRed", "giftBoxBlue",
                                                                             "giftBoxPurple"};

// Drawn parts let the tap through, so the one clear image on the gift's own object receives it.
// Returns the same image so that calls can be chained.
engine::Image& Decoration(engine::Image& image) {
    image.SetRaycastTarget(false);
    return image;
}

// Box and lid both get their surface here with the same paper name, which keeps their colours
// matched; they differ just in corner radius.
engine::Image& Paper(const engine::UIBuilder& at, const char* paper, float radius) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::Image& image = Decoration(at.AddImage(engine::Color::White()));
    image.SetGradient(theme.GradientOf(paper));
    image.SetCornerRadius(radius);
    image.SetOutline(5.0f, theme.Palette("outline"));
    return image;
}

// A vertical band across the middle of its parent. The caller passes the parent's full height, 200
// for the box and 76 for the lid, and the shared width makes the two bands line up.
void Ribbon(const engine::UIBuilder& at, float height) {
    const engine::Theme& theme = engine::Theme::Active();
    Decoration(at.Child("Ribbon").Size({kRibbonWidth, height}).AddImage(engine::Color::White()))
        .SetGradient(theme.GradientOf("coin"));
}

// Two loops and a knot on top of the lid.
void Bow(const engine::UIBuilder& lid) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder bow = lid.Child("Bow");
    // 60 above the lid's centre: the bow spans 30 to 90 while the lid ends at 38, so it sits 8
    // units into the lid and does not float.
    bow.At({0.0f, kLidSize.y * 0.5f + 22.0f}).Size({150.0f, 60.0f});
    // The side mirrors the loop: centres at -38 and 38 with a width of 78 let the two overlap by 2
    // units in the middle, where the knot hides the joint.
    for (const float side : {-1.0f, 1.0f}) {
        engine::Image& loop = Decoration(bow.Child(side < 0.0f ? "LoopLeft" : "LoopRight")
                                             .At({side * 38.0f, 4.0f})
                                             .Size({78.0f, 54.0f})
                                             .AddCircle(engine::Color::White()));
        loop.SetGradient(theme.GradientOf("coin"));
        loop.SetOutline(4.0f, theme.Palette("outline"));
    }
    engine::Image& knot = Decoration(bow.Child("Knot").At({0.0f, -2.0f}).Size({38.0f, 38.0f}).AddCircle(theme.Palette("primary")));
    knot.SetOutline(4.0f, theme.Palette("outline"));
}

// "Reset" stands the box closed; "Open" shakes it, lifts the lid off and reports.
void AddGiftClips(engine::Animator& animator) {
    // Sets each property that "Open" moves, so a box that has been opened stands closed again
    // afterwards. A new track in "Open" needs its starting value here too, or its last value would
    // stay.
    engine::AnimationClip reset("GiftReset");
    for (const char* part : {"Box", "Lid"}) {
        // Keys are pairs of time and value; a single key holds its value for the whole clip.
        reset.AddTrack(part, engine::AnimatedProperty::Alpha, {{0.0f, 1.0f}});
        reset.AddTrack(part, engine::AnimatedProperty::Rotation, {{0.0f, 0.0f}});
        reset.AddTrack(part, engine::AnimatedProperty::ScaleX, {{0.0f, 1.0f}});
        reset.AddTrack(part, engine::AnimatedProperty::ScaleY, {{0.0f, 1.0f}});
    }
    reset.AddTrack("Box", engine::AnimatedProperty::AnchoredPositionY, {{0.0f, kBoxY}});
    reset.AddTrack("Lid", engine::AnimatedProperty::AnchoredPositionY, {{0.0f, kLidY}});
    reset.AddTrack("Box/Inside", engine::AnimatedProperty::Alpha, {{0.0f, 0.0f}});
    reset.SetLength(0.05f);

    engine::AnimationClip open("GiftOpen");
    // Half a second of rocking, 6 degrees to each side, ending upright before the lid pops.
    const engine::AnimationCurve wiggle{{0.0f, 0.0f}, {0.1f, -6.0f}, {0.2f, 6.0f}, {0.3f, -6.0f}, {0.4f, 6.0f}, {0.5f, 0.0f}};
    open.AddTrack("Box", engine::AnimatedProperty::Rotation, wiggle);
    // The box squats as the lid pops and springs back.
    open.AddTrack("Box", engine::AnimatedProperty::ScaleY, {{0.5f, 1.0f}, {0.6f, 0.88f}, {0.75f, 1.06f}, {0.9f, 1.0f}});
    open.AddTrack("Box", engine::AnimatedProperty::ScaleX, {{0.5f, 1.0f}, {0.6f, 1.08f}, {0.75f, 0.97f}, {0.9f, 1.0f}});
    // The first five keys repeat the box's wiggle, so lid and box rock as one until 0.4. The lid
    // then straightens and tips to 24 degrees while it rises.
    open.AddTrack("Lid", engine::AnimatedProperty::Rotation,
                  {{0.0f, 0.0f}, {0.1f, -6.0f}, {0.2f, 6.0f}, {0.3f, -6.0f}, {0.4f, 6.0f}, {0.6f, 0.0f}, {0.9f, 24.0f}});
    // The lid presses down from 80 to 70 by 0.65, just after the box's deepest squat at 0.6, then
    // flies up to 330.
    open.AddTrack("Lid", engine::AnimatedProperty::AnchoredPositionY,
                  {{0.55f, kLidY}, {0.65f, kLidY - 10.0f}, {0.9f, kLidLiftedY}});
    // The fade starts partway through the lift and reaches zero at 1.0, the moment of the event
    // below.
    open.AddTrack("Lid", engine::AnimatedProperty::Alpha, {{0.75f, 1.0f}, {1.0f, 0.0f}});
    open.AddTrack("Box/Inside", engine::AnimatedProperty::Alpha, {{0.6f, 0.0f}, {0.7f, 1.0f}});
    // PlayRevealAnimation waits for this event under this exact name. A different spelling here or
    // in OnAnimFinishCallback would leave that wait without an end. A track made longer than 1.0
    // would still be moving when the wait ends.
    open.AddEvent(1.0f, "GiftShowComplete");

    animator.AddClip(std::move(reset));
    animator.AddClip(std::move(open));
    // These trigger names are the ones MysteryGiftItemUI sends; the clip names are used only
    // inside this function.
    animator.MapTrigger("Reset", "GiftReset");
    animator.MapTrigger("Open", "GiftOpen");
    animator.SetDefaultClip("GiftReset");
}

// Gold sparks thrown out of the opened box.
engine::ParticleSystem& AddCoinReveal(const engine::UIBuilder& at) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::ParticleSystem& sparks = at.Object().AddComponent<engine::ParticleSystem>();
    // One burst of 50 and about 24 more over 0.6 seconds (40 * 0.6) come to 74, below the limit of
    // 120. The last spark is gone after about 2 seconds: 0.6 of emission plus 1.4 of life.
    sparks.loop = false;
    sparks.duration = 0.6f;
    sparks.burstCount = 50;
    sparks.ratePerSecond = 40.0f;
    sparks.maxParticles = 120;
    sparks.direction = 90.0f;
    sparks.spread = 120.0f;
    sparks.minSpeed = 250.0f;
    sparks.maxSpeed = 750.0f;
    sparks.gravity = 700.0f;
    sparks.minLifetime = 0.7f;
    sparks.maxLifetime = 1.4f;
    sparks.startSize = 26.0f;
    sparks.endSize = 0.0f;
    sparks.startColor = theme.Palette("coin");
    // White with no alpha: the sparks pale and fade out while they shrink to nothing.
    sparks.endColor = {255, 255, 255, 0};
    sparks.SetRaycastTarget(false);
    return sparks;
}

} // namespace

engine::Template MysteryGiftLayout::Page() {
    return engine::Template(std::string(ScreenIDs::mysterGiftScreenID), Build);
}

// The page sorts like the other pages, on the default layer at order 0.
void MysteryGiftLayout::Build(engine::GameObject& root) {
    const engine::UIBuilder page(root);
    page.Stretch();
    page.AddCanvas("Default", 0, true);

    // The component has to exist before the helpers run, because they write their pointers into
    // it.
    UIMysteryGiftScreen& screen = root.AddComponent<UIMysteryGiftScreen>();
    screen.id = std::string(ScreenIDs::mysterGiftScreenID);
    AddMessage(page, screen);
    AddGifts(page, screen);
    AddCoinResult(page, screen);
}

void MysteryGiftLayout::AddMessage(const engine::UIBuilder& page, UIMysteryGiftScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder message = page.Child("Message");
    message.At({0.0f, kMessageY}).Size(kMessageSize);
    // The group sits on the parent of ribbon and text, so the screen fades both with one value.
    screen.msgCG = &message.AddGroup();
    engine::Image& ribbon = Decoration(message.Child("Ribbon").Stretch().AddPanel("secondaryButton", "large"));
    ribbon.SetOutline(6.0f, theme.Palette("outline"));
    engine::Text& text = LayoutText::Label(message.Child("Text").Stretch({40.0f, 40.0f, 20.0f, 20.0f}), "", "title");
    // A long translation may shrink to half the title size. The size is read from the label just
    // made, so this has to follow the Label call.
    text.SetBestFit(true, text.FontSize() * 0.5f, text.FontSize());
    text.gameObject().AddComponent<LocalizedTextScript>("txt_mystery_gift_pick", FontType::Bold);
}

void MysteryGiftLayout::AddGifts(const engine::UIBuilder& page, UIMysteryGiftScreen& screen) {
    const engine::UIBuilder row = page.Child("Gifts");
    row.Size(kRowSize);
    for (int i = 0; i < kGiftCount; ++i) {
        // Pushed in index order, so giftItems[i] is the box built with index i.
        screen.giftItems.push_back(&AddGift(row, i));
    }
}

// The box's own object takes the tap, fades and moves; its clips move only the parts inside.
MysteryGiftItemUI& MysteryGiftLayout::AddGift(const engine::UIBuilder& row, int index) {
    const engine::Theme& theme = engine::Theme::Active();
    // The index has to be from 0 to kGiftCount - 1; kPapers is sized by the same constant, so a
    // larger row needs more papers.
    const char* paper = kPapers[static_cast<std::size_t>(index)];
    const engine::UIBuilder gift = row.Child("Gift" + std::to_string(index + 1));
    gift.At({UIMysteryGiftScreen::kFirstGiftX + UIMysteryGiftScreen::kGiftSpacing * static_cast<float>(index),
             UIMysteryGiftScreen::kGiftY})
        .Size(kGiftSize);
    MysteryGiftItemUI& item = gift.Object().AddComponent<MysteryGiftItemUI>();
    item.CG();
    // Invisible, but it still takes taps. It covers the whole 300 by 340 area, so a tap beside the
    // lid or between the parts counts as well.
    engine::Image& hit = gift.AddImage(engine::Color::Clear());
    engine::Button& button = gift.Object().AddComponent<engine::Button>();
    // A pressed tint or scale would fight the page's own tweens on the box.
    button.transition = engine::Button::Transition::None;
    button.SetTargetGraphic(&hit);
    // Awake adds the tap listener only if this pointer is set by then.
    item.giftButton = &button;

    const engine::UIBuilder shadow = gift.Child("Shadow");
    // The centre lies at -50 - 100 - 6 = -156, so the shadow shows below the box's lower edge at
    // -150. As a sibling of box and lid it stays still while the clips move them.
    shadow.At({0.0f, kBoxY - kBoxSize.y * 0.5f - 6.0f}).Size({kBoxSize.x * 1.05f, 44.0f});
    Decoration(shadow.AddCircle(theme.ShadowOf("panel").color));

    // "Box", its child "Inside" and "Lid" below are the paths the clip tracks name; renaming one
    // cuts it off from its tracks.
    const engine::UIBuilder box = gift.Child("Box");
    box.At({0.0f, kBoxY}).Size(kBoxSize);
    Paper(box, paper, 18.0f);
    Ribbon(box, kBoxSize.y);
    // The dark of the open box, shown by the clips once the lid is off.
    Decoration(box.Child("Inside")
                   .At({0.0f, kBoxSize.y * 0.5f - 12.0f})
                   .Size({kBoxSize.x - 30.0f, 24.0f})
                   .AddImage(theme.Palette("outline")))
        .SetCornerRadius(12.0f);

    const engine::UIBuilder lid = gift.Child("Lid");
    lid.At({0.0f, kLidY}).Size(kLidSize);
    Paper(lid, paper, 16.0f);
    Ribbon(lid, kLidSize.y);
    Bow(lid);

    engine::Animator& animator = gift.Object().AddComponent<engine::Animator>();
    AddGiftClips(animator);
    item.giftAnimator = &animator;
    // On the same object as the item, because SetupGift looks the relay up again there with
    // GetComponent.
    item.giftBoxAnimCallback = &gift.Object().AddComponent<AnimationCallback>();
    return item;
}

// Over the opened box; off until the box has opened.
void MysteryGiftLayout::AddCoinResult(const engine::UIBuilder& page, UIMysteryGiftScreen& screen) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder reveal = page.Child("CoinReveal");
    reveal.At({0.0f, UIMysteryGiftScreen::kGiftY + 120.0f}).Size({10.0f, 10.0f});
    screen.coinRevealParticle = &AddCoinReveal(reveal);

    const engine::UIBuilder result = page.Child("CoinResult");
    result.At({0.0f, kCoinResultY}).Size({560.0f, 200.0f});
    screen.coinsCG = &result.AddGroup();
    const engine::UIBuilder icon = result.Child("CoinIcon");
    // Anchored to the left edge: the centre at 170 / 2 + 40 = 125 puts the icon from 40 to 210.
    // The amount starts at 170 + 70 = 240, which leaves a gap of 30.
    icon.Anchor({0.0f, 0.5f}).At({kCoinIconSize * 0.5f + 40.0f, 0.0f}).Size({kCoinIconSize, kCoinIconSize});
    LayoutText::Icon(icon, kCoinIcon, kCoinIconSize * 0.95f, theme.Palette("coin"));
    screen.coinRect = &icon.Object().transform();
    engine::Text& amount = LayoutText::Label(result.Child("Amount").Stretch({kCoinIconSize + 70.0f, 20.0f, 0.0f, 0.0f}),
                                             "0", "display", engine::TextStyle::HorizontalAlign::Left);
    amount.SetColor(theme.Palette("coin"));
    screen.txtCoins = &amount;
    // Switches off the icon and the amount together; the sparks and the confetti are separate
    // children of the page and stay active.
    result.Object().SetActive(false);

    const engine::UIBuilder confetti = page.Child("Confetti");
    confetti.At({0.0f, UIMysteryGiftScreen::kGiftY + 60.0f}).Size({10.0f, 10.0f});
    screen.confettiParticle = &ConfettiBurst::Add(confetti);
}

} // namespace PTQ
