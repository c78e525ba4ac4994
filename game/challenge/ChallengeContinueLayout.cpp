/*
 * Builds the object tree of the continue offer and gives the popup pointers to the parts it
 * changes while shown. Popup returns a template whose builder makes the frame, applies the tuning,
 * then adds title, clock, message and buttons in turn. Heights are measured from the panel's top
 * edge for the title, clock and message, and from its bottom edge for the continue button. The
 * popup uses these pointers without checking them, so every part must be built before it is
 * initialized or shown.
 */
#include "game/challenge/ChallengeContinueLayout.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/challenge/ChallengeContinuePopup.h"
#include "game/challenge/ChallengeContinueRewardButton.h"
#include "game/challenge/TimeUpTitleArt.h"
#include "game/ui/LayoutText.h"
#include "game/ui/PopupButtonAnim.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

namespace {

constexpr engine::Vec2 kPanelSize{920.0f, 1300.0f};
constexpr engine::Vec2 kTitleSize{780.0f, 210.0f};
constexpr float kTitleY = -50.0f;
constexpr float kClockY = -440.0f;
constexpr float kClockSize = 300.0f;
constexpr engine::Vec2 kNeedleSize{22.0f, 118.0f};
constexpr engine::Vec2 kMessageSize{780.0f, 200.0f};
// Negative heights run down from the panel's top. The message covers -640 to -840, which on a
// panel 1300 tall ends 460 above the bottom; the continue button reaches 250 + 170 = 420, leaving
// a gap of 40. A change to one of these sizes must keep that gap.
constexpr float kMessageY = -640.0f;
constexpr engine::Vec2 kContinueSize{700.0f, 170.0f};
constexpr float kContinueBottom = 250.0f;

} // namespace

engine::Template ChallengeContinueLayout::Popup(const PopupTuning& tuning) {
    // The tuning is copied into the builder, which runs after this call has returned.
    return engine::Template(std::string(PopupIDs::challengeContinuePopup), [tuning](engine::GameObject& root) {
        ChallengeContinuePopup& popup = root.AddComponent<ChallengeContinuePopup>();
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, kPanelSize);
        tuning.ApplyTo(popup);
        AddTitle(panel, popup);
        AddClock(panel, popup);
        engine::Text& message = LayoutText::Label(
            panel.Child("Message").Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, kMessageY}).Size(kMessageSize), "", "body");
        message.SetWrap(true);
        // A long translation shrinks to as little as 60% of the font size to stay within the box,
        // and a short one never grows beyond the normal size.
        message.SetBestFit(true, message.FontSize() * 0.6f, message.FontSize());
        popup.txtMessage = &message;
        AddButtons(panel, popup);
    });
}

// Both titles take the same place and size, because the popup shows just one of them: the drawn
// art in English, the text in other languages.
void ChallengeContinueLayout::AddTitle(const engine::UIBuilder& panel, ChallengeContinuePopup& popup) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder art = panel.Child("TitleArt");
    art.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, kTitleY}).Size(kTitleSize);
    TimeUpTitleArt::Build(art);
    popup.imageTitle2Obj = &art.Object();

    engine::Text& text = LayoutText::Label(
        panel.Child("TitleText").Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, kTitleY}).Size(kTitleSize), "", "display");
    text.SetColor(theme.Palette("coin"));
    text.SetOutline(8.0f, theme.Palette("outline"));
    text.SetBestFit(true, text.FontSize() * 0.4f, text.FontSize());
    popup.txtTitle2Obj = &text;
}

// A face with four ticks, the needle turning about the face's centre, and the seconds on offer.
void ChallengeContinueLayout::AddClock(const engine::UIBuilder& panel, ChallengeContinuePopup& popup) {
    const engine::Theme& theme = engine::Theme::Active();
    const engine::UIBuilder clock = panel.Child("Clock");
    clock.Anchor({0.5f, 1.0f}).At({-90.0f, kClockY}).Size({kClockSize, kClockSize});
    engine::Image& face = clock.AddCircle(theme.Palette("backgroundDeep"));
    face.SetOutline(12.0f, theme.Palette("coin"));
    face.SetRaycastTarget(false);
    for (int quarter = 0; quarter < 4; ++quarter) {
        // The quarters run clockwise from the top: the offset moves the tick to its side of the
        // face and the matching turn of -90 degrees points it outward.
        const engine::UIBuilder tick = clock.Child("Tick");
        tick.Anchor({0.5f, 0.5f}).Pivot({0.5f, 0.0f}).Size({14.0f, 30.0f});
        tick.Object().transform().SetRotation(-90.0f * static_cast<float>(quarter));
        // 150 - 52 = 98 from the centre to the tick's inner end. The pivot is at that end, so the
        // 30 long tick reaches out to 128, short of the face's edge at 150.
        const float reach = kClockSize / 2.0f - 52.0f;
        const engine::Vec2 offsets[] = {{0.0f, reach}, {reach, 0.0f}, {0.0f, -reach}, {-reach, 0.0f}};
        tick.At(offsets[quarter]);
        engine::Image& mark = tick.AddImage(theme.Palette("textMuted"));
        mark.SetCornerRadius(7.0f);
        mark.SetRaycastTarget(false);
    }
    const engine::UIBuilder needle = clock.Child("Needle");
    // The pivot lies a tenth of the way up, on the face's centre, so 11.8 of the needle's 118
    // stick out behind it and the tip reaches 106.2, past the inner ends of the ticks at 98.
    needle.Anchor({0.5f, 0.5f}).Pivot({0.5f, 0.1f}).Size(kNeedleSize);
    engine::Image& hand = needle.AddImage(theme.Palette("accent"));
    hand.SetCornerRadius(kNeedleSize.x / 2.0f);
    hand.SetRaycastTarget(false);
    // The popup turns this transform, which carries the pivot set above; only the needle moves,
    // not the face.
    popup.timerHand = &needle.Object().transform();
    const engine::UIBuilder hub = clock.Child("Hub");
    hub.Anchor({0.5f, 0.5f}).Size({40.0f, 40.0f});
    hub.AddCircle(theme.Palette("coin")).SetRaycastTarget(false);

    const engine::UIBuilder extra = panel.Child("ExtraTime");
    extra.Anchor({0.5f, 1.0f}).At({190.0f, kClockY}).Size({250.0f, 130.0f});
    engine::Image& pill = extra.AddImage(engine::Color::White());
    pill.SetGradient(theme.GradientOf("secondaryButton"));
    // Half the height of 130, which makes the ends full half circles.
    pill.SetCornerRadius(65.0f);
    pill.SetOutline(6.0f, theme.Palette("outline"));
    pill.SetRaycastTarget(false);
    engine::Text& seconds = LayoutText::Label(extra.Child("Text").Stretch({20.0f, 20.0f, 10.0f, 10.0f}), "", "subtitle");
    seconds.SetBestFit(true, seconds.FontSize() * 0.5f, seconds.FontSize());
    popup.txtExtraTime = &seconds;
}

void ChallengeContinueLayout::AddButtons(const engine::UIBuilder& panel, ChallengeContinuePopup& popup) {
    const engine::UIBuilder more = panel.Child("btn_continue");
    more.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, kContinueBottom}).Size(kContinueSize);
    // The popup's Initialize hangs its reward callback on this button, so it must be set by then.
    popup.challengeContinue = &ChallengeContinueRewardButton::Build(more);
    more.Object().AddComponent<PopupButtonAnim>();

    engine::Button& no = PopupLayout::Button(panel, "txt_challenge_continue_no", "lockedTile", 80.0f, 130.0f);
    no.gameObject().SetName("btn_no");
    // The label's colour is changed only if the button has a child of that name; otherwise the
    // button stays as PopupLayout made it.
    if (engine::GameObject* label = no.gameObject().FindChild("Label")) {
        label->GetComponent<engine::Text>()->SetColor(engine::Theme::Active().Palette("text"));
    }
    // The handler holds the popup by reference, so it is registered under the popup's own token.
    no.onClick.AddListener(popup.Token(), [&popup] { popup.OnNoClicked(); });
}

} // namespace PTQ
