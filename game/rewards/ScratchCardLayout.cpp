/*
 * Assembles the scratch card's object tree and hands its parts to ScratchCardUI through that
 * class's pointer fields. Build makes the root inactive, adds the back layers, the card face, the
 * scratch area and the buttons, hides the result and only then switches the root on. That order
 * matters because ScratchCardUI::Awake reads the fields to attach its handlers. Parts used later,
 * such as the hand, the sparkles and the coming-soon line, start switched off and are turned on by
 * ScratchCardUI.
 */
#include "game/rewards/ScratchCardLayout.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScratchImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/monetization/ScratchCardDoubleRewardButton.h"
#include "game/rewards/ScratchCardUI.h"
#include "game/rewards/ScratchEvents.h"
#include "game/sound/SoundHandler.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/LayoutText.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LocalizedTextScript;

// Material Icons glyphs.
constexpr const char* kCoinIcon = "\uE263";
constexpr const char* kHandIcon = "\uE913";

// Design units.
constexpr engine::Vec2 kCardSize{920.0f, 1240.0f};
// The card, the glow and the sparkles share this height, which keeps them centred on one another.
constexpr float kCardY = 60.0f;
// The glow's rim around the card.
constexpr float kGlowWidth = 26.0f;
constexpr engine::Vec2 kAreaSize{780.0f, 470.0f};
constexpr float kAreaY = 150.0f;
// A stroke is 140 units wide and the cover 450 high (470 less two insets of 10), so a little over
// three level strokes span it.
constexpr float kBrushRadius = 70.0f;
constexpr engine::Vec2 kOfferSize{600.0f, 150.0f};
constexpr float kOfferY = -330.0f;
constexpr engine::Vec2 kNoThanksSize{460.0f, 110.0f};
// Leaves 45 units under the offer: the centres are 175 apart, less half heights of 75 and 55.
constexpr float kNoThanksY = -505.0f;

// The hand rubs across the cover twice and is done.
constexpr float kHandReach = 230.0f;
constexpr float kHandSeconds = 3.0f;

// A button whose label follows the language in force.
engine::Button& TextButton(const engine::UIBuilder& at, const char* textId, std::string_view gradient,
                           std::string_view labelStyle) {
    engine::Button& button = at.AddButton("", gradient, labelStyle);
    // The label is built empty and filled by the script, which depends on AddButton naming its
    // text child Label.
    at.Object().FindChild("Label")->AddComponent<LocalizedTextScript>(textId);
    return button;
}

engine::ParticleSystem& AddBurst(const engine::UIBuilder& at, int count, engine::Color from, engine::Color to) {
    engine::ParticleSystem& burst = at.Object().AddComponent<engine::ParticleSystem>();
    burst.duration = 0.4f;
    burst.burstCount = count;
    burst.minSpeed = 350.0f;
    burst.maxSpeed = 900.0f;
    burst.gravity = 700.0f;
    burst.minLifetime = 0.7f;
    burst.maxLifetime = 1.3f;
    burst.startSize = 22.0f;
    burst.endSize = 6.0f;
    burst.startColor = from;
    burst.endColor = to;
    // The burst lies in the same area as the cover and must not take the strokes meant for it.
    burst.SetRaycastTarget(false);
    return burst;
}

// Sparkles drifting out from behind the card for as long as it shows.
void AddBackgroundSparkles(const engine::UIBuilder& at) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::ParticleSystem& sparkles = at.Object().AddComponent<engine::ParticleSystem>();
    sparkles.loop = true;
    // ScratchCardUI starts and stops the sparkles by switching their object on and off, so they
    // have to play on enable.
    sparkles.playOnEnable = true;
    sparkles.duration = 4.0f;
    sparkles.burstCount = 0;
    sparkles.ratePerSecond = 24.0f;
    sparkles.spread = 360.0f;
    // At 260 units a second for 2.4 s, even the slowest, shortest-lived sparkle covers 624 units,
    // more than the card's half width of 460, so it comes out past the side edge.
    sparkles.minSpeed = 260.0f;
    sparkles.maxSpeed = 420.0f;
    sparkles.minLifetime = 2.4f;
    sparkles.maxLifetime = 3.4f;
    sparkles.startSize = 26.0f;
    sparkles.endSize = 4.0f;
    sparkles.startColor = theme.Palette("coin");
    sparkles.endColor = engine::Color{255, 255, 255, 0};
    sparkles.SetRaycastTarget(false);
}

// Two full sweeps in eight equal steps of 3.0 / 8 = 0.375 s: x goes 0, 230, 0, -230, 0 and then
// the same again. The tilt swings once over the whole clip, from -12 at 0.75 s to 12 at 2.25 s.
// Both tracks end at 0, where they began.
void AddHandClip(engine::Animator& animator) {
    engine::AnimationClip rubbing(ScratchCardUI::kHandClip);
    const float step = kHandSeconds / 8.0f;
    rubbing.AddTrack("", engine::AnimatedProperty::AnchoredPositionX,
                     {{0.0f, 0.0f}, {step, kHandReach}, {2 * step, 0.0f}, {3 * step, -kHandReach}, {4 * step, 0.0f},
                      {5 * step, kHandReach}, {6 * step, 0.0f}, {7 * step, -kHandReach}, {8 * step, 0.0f}});
    rubbing.AddTrack("", engine::AnimatedProperty::Rotation,
                     {{0.0f, 0.0f}, {kHandSeconds * 0.25f, -12.0f}, {kHandSeconds * 0.75f, 12.0f}, {kHandSeconds, 0.0f}});
    // ScratchCardUI::OnAnimCallback compares this name and puts the hand away, so the two strings
    // must match.
    rubbing.AddEvent(kHandSeconds, "Finished");
    animator.AddClip(std::move(rubbing));
}

void BuildScratchArea(const engine::UIBuilder& card, ScratchCardUI& ui) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder area = card.Child("ScratchArea");
    area.At({0.0f, kAreaY}).Size(kAreaSize);
    engine::Image& frame = area.AddImage(theme.Palette("outline"));
    frame.SetCornerRadius(theme.Radius("medium"));
    frame.SetRaycastTarget(false);

    const engine::UIBuilder reward = area.Child("CoinPanel");
    // The same insets as the cover's, so the cover hides the reward exactly.
    reward.Stretch({10.0f, 10.0f, 10.0f, 10.0f});
    engine::Image& under = reward.AddImage(theme.Palette("surfaceMuted"));
    under.SetRaycastTarget(false);
    ui.coinPanelCG = &reward.AddGroup();
    const engine::UIBuilder coin = reward.Child("CoinIcon");
    coin.At({0.0f, 80.0f}).Size({200.0f, 200.0f});
    engine::Text& coinIcon = LayoutText::Label(coin, kCoinIcon, "icon");
    coinIcon.SetFontSize(190.0f);
    coinIcon.SetColor(theme.Palette("coin"));
    coinIcon.SetShadow(true, {0.0f, -6.0f}, theme.Palette("outline"));
    ui.flyingCoinRect = &coin.Object().transform();
    const engine::UIBuilder amount = reward.Child("CoinValue");
    amount.At({0.0f, -115.0f}).Size({kAreaSize.x - 60.0f, 150.0f});
    ui.txtCoinValue = &LayoutText::Label(amount, "0", "display");
    ui.txtCoinValue->SetColor(theme.Palette("textDark"));
    // A long amount shrinks to fit the 720-unit width, down to size 48, and a short one keeps the
    // style's own size.
    ui.txtCoinValue->SetBestFit(true, 48.0f, ui.txtCoinValue->FontSize());

    const engine::UIBuilder cover = area.Child("Cover");
    cover.Stretch({10.0f, 10.0f, 10.0f, 10.0f});
    engine::ScratchImage& scratch = cover.Object().AddComponent<engine::ScratchImage>();
    scratch.SetGradient(theme.GradientOf("scratchFoil"));
    scratch.SetBrushRadius(kBrushRadius);
    ui.scratchingImage = &scratch;
    // ScratchEvents looks for the ScratchImage on its own object, so both belong on the cover.
    ScratchEvents& strokes = cover.Object().AddComponent<ScratchEvents>();
    strokes.OnDragStarted.AddListener(strokes.Token(), [] { SoundHandler::PlayLoopSound(SoundType::SCRATCH_CARD); });
    strokes.OnDragEnded.AddListener(strokes.Token(), [] { SoundHandler::StopLoopSound(); });

    ui.revealFX = &AddBurst(area.Child("RevealFX"), 60, theme.Palette("surface"), engine::Color{255, 210, 63, 0});
    ui.doubleRewardFX = &AddBurst(area.Child("DoubleRewardFX"), 90, theme.Palette("coin"), engine::Color{255, 111, 145, 0});

    const engine::UIBuilder hand = area.Child("Hand");
    hand.At({0.0f, -60.0f}).Size({180.0f, 180.0f});
    engine::Text& handIcon = LayoutText::Label(hand, kHandIcon, "icon");
    handIcon.SetFontSize(170.0f);
    handIcon.SetShadow(true, {0.0f, -6.0f}, theme.Palette("outline"));
    engine::Animator& handAnimator = hand.Object().AddComponent<engine::Animator>();
    AddHandClip(handAnimator);
    // ScratchCardUI::Awake looks for this relay on the animator's object; without it the clip's
    // end would go unheard.
    hand.Object().AddComponent<AnimationCallback>();
    hand.Object().SetActive(false);
    ui.handAnim = &handAnimator;
}

void BuildButtons(const engine::UIBuilder& card, ScratchCardUI& ui) {
    const engine::UIBuilder offer = card.Child("btn_double");
    offer.At({0.0f, kOfferY}).Size(kOfferSize);
    // No click handler is added here: ScratchCardUI::Awake sets the button's OnRewardGranted
    // instead.
    ui.btnDouble = &ScratchCardDoubleRewardButton::Build(offer);

    const engine::UIBuilder next = card.Child("btn_continue");
    // Takes the same place as the offer: ScratchCardUI grows this one in after the doubling has
    // shrunk the other.
    next.At({0.0f, kOfferY}).Size(kOfferSize);
    ui.btnContinue = &TextButton(next, "btn_continue", "primaryButton", "button");
    ui.btnContinue->onClick.AddListener(ui.Token(), [&ui] { ui.OnContinueClicked(); });

    const engine::UIBuilder decline = card.Child("btn_no_thanks");
    decline.At({0.0f, kNoThanksY}).Size(kNoThanksSize);
    ui.btnNoThanks = &TextButton(decline, "txt_scratch_no_thanks", "panel", "body");
    ui.btnNoThanks->onClick.AddListener(ui.Token(), [&ui] { ui.OnNoThanksClicked(); });
}

} // namespace

ScratchCardUI& ScratchCardLayout::Build(const engine::UIBuilder& parent) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder root = parent.Child("ScratchCard");
    root.Stretch();
    // Built switched off, so the card wakes with everything it refers to in place.
    root.Object().SetActive(false);
    ScratchCardUI& ui = root.Object().AddComponent<ScratchCardUI>();
    ui.panelCG = &root.AddGroup();

    const engine::UIBuilder sparkles = root.Child("BgParticleFX");
    sparkles.At({0.0f, kCardY}).Size({10.0f, 10.0f});
    AddBackgroundSparkles(sparkles);
    sparkles.Object().SetActive(false);
    ui.bgParticleFX = &sparkles.Object();

    const engine::UIBuilder glow = root.Child("Glow");
    // The rim shows on each side, so 26 is added twice: 972 by 1292 around a card of 920 by 1240.
    glow.At({0.0f, kCardY}).Size({kCardSize.x + 2.0f * kGlowWidth, kCardSize.y + 2.0f * kGlowWidth});
    ui.glowImage = &glow.AddImage(engine::Color::White());
    // The corner radius grows by the rim's width too, which keeps the rim even around the corners.
    ui.glowImage->SetCornerRadius(theme.Radius("large") + kGlowWidth);
    ui.glowImage->SetRaycastTarget(false);
    ui.glowGradient = theme.GradientOf("scratchGlow");

    const engine::UIBuilder card = root.Child("Card");
    card.At({0.0f, kCardY}).Size(kCardSize);
    engine::Image& face = card.AddPanel("panel", "large");
    face.SetOutline(6.0f, theme.Palette("outline"));

    const engine::UIBuilder title = card.Child("Title");
    title.Anchor({0.5f, 1.0f}).At({0.0f, -120.0f}).Size({kCardSize.x - 80.0f, 150.0f});
    ui.titleObject = &title.Object();
    // Empty for now; ScratchCardUI::ResetCard writes the title at each showing.
    ui.txtTitle = &LayoutText::Label(title, "", "title");
    ui.txtTitle->SetColor(theme.Palette("coin"));
    ui.txtTitle->SetBestFit(true, 40.0f, ui.txtTitle->FontSize());

    BuildScratchArea(card, ui);

    const engine::UIBuilder soon = card.Child("ComingSoon");
    soon.At({0.0f, -175.0f}).Size({kCardSize.x - 80.0f, 90.0f});
    engine::Text& soonText = LayoutText::Label(soon, "", "subtitle");
    soon.Object().AddComponent<LocalizedTextScript>("txt_scratch_coming_soon");
    soonText.SetBestFit(true, 24.0f, soonText.FontSize());
    soon.Object().SetActive(false);
    ui.comingSoonTextObj = &soon.Object();

    BuildButtons(card, ui);

    // Needs panelCG, and comes before the root is switched on so the card does not wake visible.
    ui.HideUI();
    root.Object().SetActive(true);
    return ui;
}

} // namespace PTQ
