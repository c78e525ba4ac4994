/*
 * Builds the visuals of the challenge clock in code and hands the parts to the handler that
 * animates them. AddTo makes one stretched holder on the page, adds the handler, and lets four
 * steps fill in its pointers: edge glow, clock, resume count and first-time overlay. The clock,
 * the count and the overlay end up inactive and the glow transparent, so nothing shows until the
 * handler asks. Finally the page's UIGameScreen, if it has one, receives the handler.
 */
#include "game/challenge/ChallengeGameplayLayout.h"
#include <cstdint>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/challenge/ChallengeGameplayFTUE.h"
#include "game/challenge/ChallengeGameplayHandler.h"
#include "game/gameplay/UIGameScreen.h"
#include "game/ui/LayoutText.h"

namespace PTQ {

namespace {

// Material Icons glyphs.
constexpr const char* kTimerIcon = "\uE425";
constexpr const char* kTouchIcon = "\uE913";

// Design units. The clock sits at the left under the board, level with the challenge coins at
// the right; the bonus-words button it would cover is hidden in a challenge.
constexpr engine::Vec2 kClockPos{190.0f, 1040.0f};
constexpr engine::Vec2 kClockSize{300.0f, 110.0f};
constexpr float kDialSize = 96.0f;
constexpr engine::Vec2 kNeedleSize{8.0f, 40.0f};
// The added time rises from the clock.
constexpr engine::Vec2 kAddedTextStart{0.0f, 70.0f};
// The handler moves the text in y alone, by 190 minus 70, or 120 units, so both ends share the
// same x.
constexpr engine::Vec2 kAddedTextEnd{0.0f, 190.0f};
// The overlay's message sits over the wheel, under the clock's row, so the board and the clock
// show through the shade.
constexpr engine::Vec2 kPanelPos{0.0f, -200.0f};
constexpr engine::Vec2 kPanelSize{900.0f, 440.0f};
constexpr engine::Vec2 kNextButtonPos{0.0f, -560.0f};
// The glow along the screen's edges: an outer strip and a wider, fainter one inside it.
constexpr float kEdgeWidth = 34.0f;
constexpr float kInnerEdgeWidth = 90.0f;

// Takes the colour by value, so the theme's own entry keeps its alpha. The scale runs to 255: 70
// is about 27 percent, 170 about 67.
engine::Color WithAlpha(engine::Color color, std::uint8_t alpha) {
    color.a = alpha;
    return color;
}

// Lays four strips along the sides of the given rectangle, with width as their thickness. The
// corners are covered by two strips each, so they look a little denser.
void AddEdgeStrips(const engine::UIBuilder& edges, float width, engine::Color color) {
    // Each strip spans its edge whatever the window, so its length is left to the anchors.
    const auto strip = [&edges, color](std::string name, engine::Vec2 min, engine::Vec2 max, engine::Vec2 pivot,
                                       engine::Vec2 sizeDelta) {
        const engine::UIBuilder made = edges.Child(std::move(name));
        made.Anchor(min, max).Pivot(pivot).At({0.0f, 0.0f});
        // Along a stretched axis the size delta is added to the anchored length, so 0 means the
        // full edge; across it the delta is the thickness. The top strip with {0, 34} is as wide
        // as the screen and 34 high.
        made.Object().transform().SetSizeDelta(sizeDelta);
        // The strips must let touches through to the board beneath.
        made.AddImage(color).SetRaycastTarget(false);
    };
    // The pivot lies on the edge itself, so a strip grows inward and stays on the screen.
    strip("Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, width});
    strip("Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, width});
    strip("Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {width, 0.0f});
    strip("Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {width, 0.0f});
}

} // namespace

ChallengeGameplayHandler& ChallengeGameplayLayout::AddTo(engine::GameObject& page) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::GameObject& holder = page.CreateChild("ChallengeGameplay");
    holder.transform().StretchToParent();
    ChallengeGameplayHandler& handler = holder.AddComponent<ChallengeGameplayHandler>();
    // The handler swaps these two on the filler as the time gets low. Normal is the same palette
    // entry the filler is built with, so the first tick changes nothing visible.
    handler.normalTimeColor = theme.Palette("secondary");
    handler.closingTimeColor = theme.Palette("danger");
    AddEdges(holder, handler);
    AddClock(holder, handler);
    AddResumeCountdown(holder, handler);
    AddOverlay(holder, handler);
    // On a page without a UIGameScreen the handler is still built and returned, and the caller has
    // to connect it.
    if (UIGameScreen* screen = page.GetComponent<UIGameScreen>()) {
        screen->challengeHandler = &handler;
    }
    return handler;
}

void ChallengeGameplayLayout::AddEdges(engine::GameObject& page, ChallengeGameplayHandler& handler) {
    const engine::Color danger = engine::Theme::Active().Palette("danger");
    const engine::UIBuilder edges = engine::UIBuilder(page).Child("TimerEdges");
    edges.Stretch();
    // One group over both sets of strips lets the handler pulse the whole glow with a single
    // alpha.
    edges.AddGroup().SetAlpha(0.0f);
    // The wide faint band is added before the narrow strong one, and both start at the screen's
    // edge, so the glow is densest outside and thins inward.
    AddEdgeStrips(edges.Child("Inner").Stretch(), kInnerEdgeWidth, WithAlpha(danger, 70));
    AddEdgeStrips(edges.Child("Outer").Stretch(), kEdgeWidth, WithAlpha(danger, 170));
    handler.timerEdges = &edges.Object();
}

void ChallengeGameplayLayout::AddClock(engine::GameObject& page, ChallengeGameplayHandler& handler) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder clock = engine::UIBuilder(page).Child("Clock");
    clock.Anchor({0.0f, 0.0f}).At(kClockPos).Size(kClockSize);
    engine::Image& face = clock.AddPanel("panel", "pill");
    face.SetOutline(4.0f, theme.Palette("outline"));
    face.SetRaycastTarget(false);
    handler.timerObject = &clock.Object();

    const engine::UIBuilder dial = clock.Child("Dial");
    dial.Anchor({0.0f, 0.5f}).At({58.0f, 0.0f}).Size({kDialSize, kDialSize});
    dial.AddCircle(theme.Palette("backgroundDeep")).SetRaycastTarget(false);
    const engine::UIBuilder fill = dial.Child("Fill");
    // Insets of 6 leave a rim of the dial's dark circle: the fill is 96 minus 12, or 84 units
    // across.
    fill.Stretch({6.0f, 6.0f, 6.0f, 6.0f});
    engine::Image& filler = fill.AddCircle(theme.Palette("secondary"));
    filler.SetRaycastTarget(false);
    // Radial, so the fill amount set on each tick cuts a slice of the circle.
    filler.SetFillMethod(engine::Image::FillMethod::Radial);
    // Counter-clockwise, so the edge of the fill follows the needle's turn.
    filler.SetFillFromEnd(true);
    handler.timerFillerImage = &filler;
    const engine::UIBuilder needle = dial.Child("Needle");
    // The pivot at the foot makes the rotation turn the needle around the dial's centre. Its
    // length of 40 stays inside the fill's radius of 42.
    needle.Pivot({0.5f, 0.0f}).Size(kNeedleSize);
    // Half the width of 8 gives a radius of 4, which rounds the needle's ends.
    needle.AddImage(theme.Palette("text")).SetCornerRadius(kNeedleSize.x / 2.0f);
    needle.Object().GetComponent<engine::Image>()->SetRaycastTarget(false);
    handler.timerHand = &needle.Object();
    // Covers the needle's foot, so it is added after the needle.
    const engine::UIBuilder hub = dial.Child("Hub");
    hub.Size({18.0f, 18.0f});
    hub.AddCircle(theme.Palette("text")).SetRaycastTarget(false);

    const engine::UIBuilder time = clock.Child("Time");
    // The first inset keeps the digits off the dial, whose right edge is at 58 plus 48, or 106.
    time.Stretch({112.0f, 18.0f, 10.0f, 10.0f});
    engine::Text& text = LayoutText::Label(time, "00:00", "title");
    // The digits may shrink, but not below 30 units.
    text.SetBestFit(true, 30.0f, text.FontSize());
    handler.txtTimer = &text;

    // A child of the clock, so it is hidden with it and its positions count from the clock.
    const engine::UIBuilder added = clock.Child("AddedTime");
    added.At(kAddedTextStart).Size({260.0f, 90.0f});
    engine::Text& addedText = LayoutText::Label(added, "", "title");
    addedText.SetColor(theme.Palette("success"));
    const engine::Theme::Shadow shadow = theme.ShadowOf("text");
    addedText.SetShadow(true, shadow.offset, shadow.color);
    addedText.SetAlpha(0.0f);
    handler.txtAddedNewText = &addedText;
    // The handler puts the text back to this start for every continue, so it needs both ends of
    // the path.
    handler.addedTextStartPos = kAddedTextStart;
    handler.addedTextEndPos = kAddedTextEnd;
    // StartChallengeMode switches the clock on and HideChallengeMode switches it off.
    clock.Object().SetActive(false);
}

void ChallengeGameplayLayout::AddResumeCountdown(engine::GameObject& page, ChallengeGameplayHandler& handler) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder countdown = engine::UIBuilder(page).Child("ResumeCountdown");
    countdown.Stretch();
    // Takes every touch, so no word is spelled while the clock waits.
    countdown.AddImage(theme.Palette("overlay"));
    const engine::UIBuilder digit = countdown.Child("Digit");
    digit.Size({400.0f, 400.0f});
    // The 3 is a placeholder; ResumeCountdown writes each digit and sets its scale before fading
    // it in.
    engine::Text& text = LayoutText::Label(digit, "3", "display");
    text.SetFontSize(260.0f);
    text.SetColor(theme.Palette("primary"));
    const engine::Theme::Shadow shadow = theme.ShadowOf("text");
    text.SetShadow(true, shadow.offset, shadow.color);
    handler.resumeCountdownObject = &countdown.Object();
    handler.txtResumeCountdown = &text;
    // Left active, the full-screen image would take the touches meant for the board.
    countdown.Object().SetActive(false);
}

void ChallengeGameplayLayout::AddOverlay(engine::GameObject& page, ChallengeGameplayHandler& handler) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder overlay = engine::UIBuilder(page).Child("ChallengeFTUE");
    overlay.Stretch();
    ChallengeGameplayFTUE& ftue = overlay.Object().AddComponent<ChallengeGameplayFTUE>();
    // StartChallengeMode opens the overlay through this pointer when the player has not seen it
    // yet.
    handler.ftueHandler = &ftue;

    // The first touch closes the overlay; it must not also reach the wheel under it.
    const engine::UIBuilder shade = overlay.Child("GridOverlay");
    shade.Stretch();
    shade.AddImage(theme.Palette("overlay"));
    ftue.gridOverlay = &shade.Object();

    const engine::UIBuilder panel = overlay.Child("Panel");
    panel.At(kPanelPos).Size(kPanelSize);
    panel.AddPanel("panel", "large").SetOutline(6.0f, theme.Palette("outline"));
    const engine::UIBuilder badge = panel.Child("Icon");
    // Anchored to the panel's top edge, so the badge stands half above it.
    badge.Anchor({0.5f, 1.0f}).At({0.0f, 0.0f}).Size({200.0f, 200.0f});
    engine::Image& disc = badge.AddCircle(engine::Color::White());
    disc.SetGradient(theme.GradientOf("primaryButton"));
    disc.SetOutline(8.0f, theme.Palette("outline"));
    LayoutText::Icon(badge.Child("Glyph").Stretch(), kTimerIcon, 120.0f, theme.Palette("textOnPrimary"));
    const engine::UIBuilder message = panel.Child("Message");
    // The inset of 130 at the top keeps the text clear of the badge's lower half, which reaches
    // 100 units into the panel.
    message.Stretch({50.0f, 50.0f, 130.0f, 60.0f});
    engine::Text& text = LayoutText::Label(message, "", "body");
    text.SetWrap(true);
    // The message is filled in by ShowGridBG in the player's language; it wraps first and may
    // shrink to 60 percent to fit.
    text.SetBestFit(true, text.FontSize() * 0.6f, text.FontSize());
    ftue.txtFTUE = &text;
    ftue.panel = &panel.Object();

    // Any touch goes on; the button only shows where.
    const engine::UIBuilder next = overlay.Child("NextButton");
    next.At(kNextButtonPos).Size({150.0f, 150.0f});
    engine::Image& face = next.AddCircle(engine::Color::White());
    face.SetGradient(theme.GradientOf("secondaryButton"));
    face.SetOutline(5.0f, theme.Palette("outline"));
    next.Object().AddComponent<engine::Button>();
    LayoutText::Icon(next.Child("Icon").Stretch(), kTouchIcon, 90.0f, theme.Palette("text"));
    ftue.nextButton = &next.Object();
    // ShowGridBG activates the whole overlay, and until then its shade blocks nothing.
    overlay.Object().SetActive(false);
}

} // namespace PTQ
