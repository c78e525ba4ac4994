/*
 * Builds the challenge offer popup in code: title ribbon, clock, message, buttons, the paged
 * explanation and the close button. Popup returns a template whose builder runs the Add methods on
 * one panel and stores the parts that ChallengeTriggerPopup drives in its public fields. The order
 * of those calls matters, because siblings added later lie on top and AddExplanation looks up the
 * row that AddButtons made. The explanation, its focus overlay and the close hint are built
 * switched off and wait for the popup to show them.
 */
#include "game/challenge/ChallengeTriggerLayout.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/challenge/ChallengePowerplayRewardButton.h"
#include "game/challenge/ChallengeTriggerFTUE.h"
#include "game/challenge/ChallengeTriggerPopup.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/ui/LayoutText.h"
#include "game/ui/PopupButtonAnim.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

namespace {

using Tormelin::Localization::FontMaterialType;
using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizedTextScript;

// Material Icons glyphs.
constexpr const char* kTimerIcon = "\uE425";
constexpr const char* kHandIcon = "\uE913";

// Measured down from the panel's top edge, the message takes 500 to 760 and the buttons 980 to
// 1150, since the row's bottom sits 90 above the lower edge at 1240. A change to one of these
// sizes has to keep the bands apart.
constexpr engine::Vec2 kPanelSize{920.0f, 1240.0f};
constexpr engine::Vec2 kRibbonSize{760.0f, 170.0f};
constexpr float kClockY = -330.0f;
constexpr float kClockSize = 250.0f;
constexpr engine::Vec2 kMessageSize{780.0f, 260.0f};
constexpr float kMessageY = -500.0f;
constexpr float kButtonsBottom = 90.0f;
constexpr float kButtonsWidth = 780.0f;
constexpr float kButtonsGap = 20.0f;
constexpr float kButtonHeight = 170.0f;
// Far enough past the panel to cover any screen.
constexpr float kReach = 4000.0f;

// Ties the text to a localization key through a LocalizedTextScript on the same object, so the
// script and not the caller looks after the wording.
void Localize(engine::Text& text, std::string key, FontType font = FontType::Regular,
              FontMaterialType look = FontMaterialType::Normal) {
    text.gameObject().AddComponent<LocalizedTextScript>(std::move(key), font, look);
}

// Long translations wrap and then shrink, down to 60 percent of the style's font size. The key is
// passed to Label first and moved into Localize last, because it is spent after the move.
engine::Text& WrappedLabel(const engine::UIBuilder& at, std::string key, std::string_view style) {
    engine::Text& text = LayoutText::Label(at, key, style);
    text.SetWrap(true);
    text.SetBestFit(true, text.FontSize() * 0.6f, text.FontSize());
    Localize(text, std::move(key));
    return text;
}

// A dim piece of the explanation that turns the page when tapped.
void TapToTurn(const engine::UIBuilder& piece, engine::Color dim, ChallengeTriggerFTUE& ftue) {
    // The image stays a raycast target, unlike the decorative ones in this layout, so the tap has
    // something to land on.
    piece.AddImage(dim);
    engine::Button& tap = piece.Object().AddComponent<engine::Button>();
    // Without a transition the dim does not flash like a pressed button when the page turns.
    tap.transition = engine::Button::Transition::None;
    tap.onClick.AddListener(ftue.Token(), [&ftue] { ftue.SkipFTUE(); });
}

} // namespace

engine::Template ChallengeTriggerLayout::Popup(const PopupTuning& tuning) {
    // The tuning is copied into the builder, which may run after the caller's object has gone.
    return engine::Template(std::string(PopupIDs::challengeTriggerPopup), [tuning](engine::GameObject& root) {
        ChallengeTriggerPopup& popup = root.AddComponent<ChallengeTriggerPopup>();
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, kPanelSize);
        tuning.ApplyTo(popup);
        AddTitle(panel, popup);
        AddClock(panel);
        WrappedLabel(panel.Child("Message").Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, kMessageY}).Size(kMessageSize),
                     "txt_challenge_popup_msg", "body");
        // Has to come before AddExplanation, which slips its focus overlay in under the finished
        // "Buttons" row.
        AddButtons(panel, popup);
        popup.ftueHandler = &AddExplanation(panel);
        // Added last, so the close button lies over the explanation and its full-screen tap areas.
        AddClose(panel, popup);
    });
}

// Coins burst from behind the ribbon and fall over the panel while the offer is up.
void ChallengeTriggerLayout::AddTitle(const engine::UIBuilder& panel, ChallengeTriggerPopup& popup) {
    const engine::Theme& theme = engine::Theme::Active();
    // Added to the panel before the ribbon, which is what puts the coins behind it.
    const engine::UIBuilder coins = panel.Child("CoinsFalling");
    coins.Anchor({0.5f, 1.0f}).At({0.0f, 0.0f}).Size({10.0f, 10.0f});
    engine::ParticleSystem& particles = coins.Object().AddComponent<engine::ParticleSystem>();
    particles.loop = true;
    particles.duration = 1.0f;
    // Even if each one-second loop bursts again, 14 + 9 = 23 coins a second that live 2.0 seconds
    // at most make about 46 at once, under the cap of 60.
    particles.burstCount = 14;
    particles.ratePerSecond = 9.0f;
    particles.maxParticles = 60;
    particles.direction = 90.0f;
    particles.spread = 110.0f;
    particles.minSpeed = 500.0f;
    particles.maxSpeed = 950.0f;
    // Sets how high the coins climb: one thrown straight up at 950 rises about 950 * 950 / (2 *
    // 1700) = 265 units before it falls.
    particles.gravity = 1700.0f;
    particles.minLifetime = 1.4f;
    particles.maxLifetime = 2.0f;
    particles.startSize = 38.0f;
    particles.endSize = 30.0f;
    particles.startColor = theme.Palette("coin");
    particles.endColor = theme.Palette("primary");
    // The coins fall across the buttons, and taps have to pass through them.
    particles.SetRaycastTarget(false);
    popup.coinsFallingParticle = &particles;

    const engine::UIBuilder ribbon = panel.Child("Title");
    ribbon.Anchor({0.5f, 1.0f}).At({0.0f, 0.0f}).Size(kRibbonSize);
    engine::Image& face = ribbon.AddImage(engine::Color::White());
    face.SetGradient(theme.GradientOf("primaryButton"));
    face.SetCornerRadius(theme.Radius("large"));
    face.SetOutline(7.0f, theme.Palette("outline"));
    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    face.SetShadow(shadow.offset, shadow.color);
    face.SetRaycastTarget(false);
    engine::ShineEffect& shine = ribbon.Object().AddComponent<engine::ShineEffect>();
    shine.bandWidth = 160.0f;
    popup.titleShine = &shine;
    engine::Text& title = LayoutText::Label(ribbon.Child("Text").Stretch({40.0f, 40.0f, 10.0f, 10.0f}), "txt_challenge_title", "title");
    title.SetColor(theme.Palette("textOnPrimary"));
    // A long title shrinks to as little as half its font size to stay on the ribbon.
    title.SetBestFit(true, title.FontSize() * 0.5f, title.FontSize());
    Localize(title, "txt_challenge_title", FontType::Bold);
}

void ChallengeTriggerLayout::AddClock(const engine::UIBuilder& panel) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder clock = panel.Child("Clock");
    clock.Anchor({0.5f, 1.0f}).At({0.0f, kClockY}).Size({kClockSize, kClockSize});
    engine::Image& disc = clock.AddCircle(theme.Palette("backgroundDeep"));
    disc.SetOutline(10.0f, theme.Palette("coin"));
    disc.SetRaycastTarget(false);
    // The glyph is 250 * 0.62 = 155 units, which leaves a rim of the disc around it.
    LayoutText::Icon(clock.Child("Icon").Stretch(), kTimerIcon, kClockSize * 0.62f, theme.Palette("coin"));
}

// Play stands alone, wide, or beside the power play; the row keeps them centred.
void ChallengeTriggerLayout::AddButtons(const engine::UIBuilder& panel, ChallengeTriggerPopup& popup) {
    const engine::UIBuilder row = panel.Child("Buttons");
    row.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, kButtonsBottom}).Size({kButtonsWidth, kButtonHeight});
    engine::HorizontalLayoutGroup& layout = row.AddRow(kButtonsGap);
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;
    // The buttons keep the sizes the offer gives them.
    layout.controlChildWidth = false;
    layout.controlChildHeight = false;
    layout.childForceExpandHeight = false;

    const engine::UIBuilder play = row.Child("btn_play");
    // Starts at the size for standing alone; beside the power play the narrower kPlaySizeBeside
    // applies.
    play.Size(ChallengeTriggerPopup::kPlaySizeAlone);
    engine::Button& playButton = play.AddButton("btn_play", "secondaryButton");
    if (engine::GameObject* label = play.Object().FindChild("Label")) {
        Localize(*label->GetComponent<engine::Text>(), "btn_play", FontType::Bold);
    }
    // The close hint goes first, so it is not left over the offer while the click is handled.
    playButton.onClick.AddListener(popup.Token(), [&popup] {
        popup.HideCloseFTUE();
        popup.OnPlayClicked();
    });
    play.Object().AddComponent<PopupButtonAnim>();
    popup.btnPlay = &play.Object().transform();

    const engine::UIBuilder powerplay = row.Child("btn_powerplay");
    // Play at kPlaySizeBeside, the gap of 20 and this width add up to the row's 780, so the pair
    // fills it exactly.
    powerplay.Size({kButtonsWidth - ChallengeTriggerPopup::kPlaySizeBeside.x - kButtonsGap, kButtonHeight});
    ChallengePowerplayRewardButton& reward = ChallengePowerplayRewardButton::Build(powerplay);
    // Build has to run first: the Button that takes this listener is looked up on the object it
    // has just furnished. The listener clears away the hint and the promotion.
    powerplay.Object().GetComponent<engine::Button>()->onClick.AddListener(popup.Token(), [&popup] {
        popup.HideCloseFTUE();
        popup.HidePromotion();
    });
    powerplay.Object().AddComponent<PopupButtonAnim>();
    popup.btnPowerplay = &reward;
}

// The first pages cover the whole offer; the last one dims all but the buttons, and a hand points
// at play. The message rides over both.
ChallengeTriggerFTUE& ChallengeTriggerLayout::AddExplanation(const engine::UIBuilder& panel) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::Color dim = theme.Palette("overlay");
    const engine::UIBuilder root = panel.Child("Explanation");
    root.Stretch();
    // The component and its fading group share one object, because ChallengeTriggerFTUE fades and
    // switches its own gameObject.
    ChallengeTriggerFTUE& ftue = root.Object().AddComponent<ChallengeTriggerFTUE>();
    ftue.cg = &root.AddGroup();
    // The order is the page order, and the number of entries decides which tap brings the hand:
    // with three, the second one.
    ftue.ftueMsgs = {"txt_challenge_ftue_msg_1", "txt_challenge_ftue_msg_2", "txt_challenge_ftue_msg_3"};

    // Over the whole screen, the play button too.
    const engine::UIBuilder first = root.Child("FirstOverlay");
    first.Anchor({0.5f, 0.5f}).Size({kReach, kReach});
    TapToTurn(first, dim, ftue);
    ftue.firstFTUEOverlay = &first.Object();

    // Over the whole screen but under the buttons, which stay lit and in reach.
    const engine::UIBuilder focus = panel.Child("FocusOverlay");
    focus.Anchor({0.5f, 0.5f}).Size({kReach, kReach});
    TapToTurn(focus, dim, ftue);
    if (const engine::GameObject* buttons = panel.Object().FindChild("Buttons")) {
        // Takes over the row's place and pushes the row one up. If "Buttons" were at index 4, the
        // overlay would get 4 and the row 5, so title, clock and message are dimmed and the
        // buttons are not.
        focus.Object().SetSiblingIndex(buttons->SiblingIndex());
    }
    focus.Object().SetActive(false);
    ftue.ftueOverlay = &focus.Object();

    const engine::UIBuilder hand = root.Child("Hand");
    // The pivot is on the glyph's top edge, 90 + 40 = 130 above the panel's bottom and so within
    // the button row, which spans 90 to 260. The pulse scales around that point, so the tip stays
    // put while the hand grows.
    hand.Anchor({0.5f, 0.0f}).Pivot({0.3f, 1.0f}).At({150.0f, kButtonsBottom + 40.0f}).Size({150.0f, 150.0f});
    engine::Text& handGlyph = LayoutText::Icon(hand, kHandIcon, 150.0f, theme.Palette("text"));
    handGlyph.SetShadow(true, {0.0f, 6.0f}, engine::Color{0, 0, 0, 110});
    hand.Object().SetActive(false);
    ftue.handRect = &hand.Object().transform();

    // Made after the first overlay and under the same parent, so the bubble stays readable above
    // the dim.
    const engine::UIBuilder bubble = root.Child("Message");
    bubble.Anchor({0.5f, 1.0f}).At({0.0f, -470.0f}).Size({800.0f, 360.0f});
    engine::Image& card = bubble.AddPanel("panel", "large");
    // The empty gradient clears the one from the panel style, so that the plain surface colour
    // shows.
    card.SetGradient({});
    card.SetColor(theme.Palette("surface"));
    card.SetOutline(6.0f, theme.Palette("outline"));
    // A tap on the card falls through to the dim beneath it and turns the page like a tap anywhere
    // else.
    card.SetRaycastTarget(false);
    // Starts empty and has no LocalizedTextScript: ShowFTUE writes a different localized message
    // for each page.
    engine::Text& message = LayoutText::Label(bubble.Child("Text").Stretch({50.0f, 50.0f, 30.0f, 30.0f}), "", "bodyDark");
    message.SetWrap(true);
    message.SetBestFit(true, message.FontSize() * 0.6f, message.FontSize());
    ftue.txtMsg = &message;
    // Between the message and the buttons while the pages turn by tapping.
    const engine::UIBuilder tapHint = first.Child("TapHint");
    // Counted from the middle, 1240 / 2 - 880 = -260, which is 880 below the panel's top and above
    // the buttons that start at 980.
    tapHint.Anchor({0.5f, 0.5f}).At({0.0f, kPanelSize.y / 2.0f - 880.0f}).Size({780.0f, 90.0f});
    engine::Text& tapText = LayoutText::Label(tapHint, "txt_challenge_ftue_tap", "caption");
    tapText.SetColor(theme.Palette("text"));
    Localize(tapText, "txt_challenge_ftue_tap");

    // Off until ChallengeTriggerFTUE::Show switches it on. The first overlay stays on inside it,
    // hidden along with its parent.
    root.Object().SetActive(false);
    return ftue;
}

// Above the explanation, so a player can let the very first offer go too.
void ChallengeTriggerLayout::AddClose(const engine::UIBuilder& panel, ChallengeTriggerPopup& popup) {
    const engine::Theme& theme = engine::Theme::Active();
    PopupLayout::CloseButton(panel).onClick.AddListener(popup.Token(), [&popup] { popup.OnCloseClicked(); });

    const engine::UIBuilder hint = panel.Child("CloseHint");
    hint.Anchor({1.0f, 1.0f}).Pivot({1.0f, 1.0f}).At({-40.0f, -150.0f}).Size({560.0f, 200.0f});
    engine::UIBuilder pointer = hint.Child("Pointer");
    // A small square turned by 45 degrees on the hint's top edge; in the card's own colour, its
    // upper half reads as the bubble's tip pointing up.
    pointer.Anchor({1.0f, 1.0f}).At({-75.0f, 0.0f}).Size({50.0f, 50.0f});
    pointer.Object().transform().SetRotation(45.0f);
    pointer.AddImage(theme.Palette("surface")).SetRaycastTarget(false);
    engine::Image& card = hint.AddImage(theme.Palette("surface"));
    card.SetCornerRadius(theme.Radius("medium"));
    // The card keeps its raycast target, so a tap on the hint itself dismisses it.
    engine::Button& tap = hint.Object().AddComponent<engine::Button>();
    tap.transition = engine::Button::Transition::None;
    tap.onClick.AddListener(popup.Token(), [&popup] { popup.HideCloseFTUE(); });
    engine::Text& text = LayoutText::Label(hint.Child("Text").Stretch({30.0f, 30.0f, 20.0f, 20.0f}), "", "bodyDark");
    text.SetWrap(true);
    // The range runs from 55 to 80 percent of the style's size, so even a short hint stays smaller
    // than normal body text.
    text.SetBestFit(true, text.FontSize() * 0.55f, text.FontSize() * 0.8f);
    Localize(text, "txt_challenge_close_ftue");
    // Built hidden; the popup gets the pointer and decides when the hint appears.
    hint.Object().SetActive(false);
    popup.closeFTUE = &hint.Object();
}

} // namespace PTQ
