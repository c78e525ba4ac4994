/*
 * Builds and drives a full-screen wait overlay with a circling dot and a message. MakeTemplate
 * assembles the objects and wires them into the component, Awake hides the overlay and subscribes
 * ShowHide to the loading event, and from then on a request sets the message and, when the state
 * changes, starts a fade that ends in OnFadeEnded. The flag shown changes as soon as a request
 * arrives, while the switch of touch handling and the stopping of the spinner wait for the end of
 * the fade.
 */
#include "game/menus/UILoadingScreen.h"
#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include <string_view>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/menus/WaitOverlayLayout.h"
#include "game/ui/RotateAroundScript.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[UILoadingScreen]";
constexpr std::string_view kCheckingProgressKey = "msg_checking_progress";
constexpr int kTrackDots = 12;
constexpr float kTrackDotSize = 14.0f;
constexpr float kLeadDotSize = 34.0f;

// A faint ring of dots that the leading dot circles round.
void AddSpinnerTrack(const engine::UIBuilder& spinner, engine::Color color) {
    for (int dot = 0; dot < kTrackDots; ++dot) {
        // Spreads the dots evenly over the full circle, 30 degrees apart for 12 of them: dot 3
        // gets a quarter turn, which puts it at x 0 and y kRadius.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(dot) / kTrackDots;
        spinner.Child(fmt::format("Track{}", dot))
            .Size({kTrackDotSize, kTrackDotSize})
            .At({RotateAroundScript::kRadius * std::cos(angle), RotateAroundScript::kRadius * std::sin(angle)})
            .AddCircle(color.WithAlphaScaled(0.35f));
    }
}

} // namespace

engine::Template UILoadingScreen::MakeTemplate() {
    return engine::Template("LoadingScreen", [](engine::GameObject& root) {
        const engine::UIBuilder layer = WaitOverlayLayout::Layer(root, sortingOrder);

        const engine::UIBuilder spinner = layer.Child("Spinner");
        // The lead dot's centre runs on the circle, so half its size sticks out on either side; a
        // radius of 60 would give 2 * 60 + 34 = 154.
        const float span = 2 * RotateAroundScript::kRadius + kLeadDotSize;
        spinner.Anchor({0.5f, 0.5f}).At({0.0f, 140.0f}).Size({span, span});
        const engine::Color primary = engine::Theme::Active().Palette("primary");
        AddSpinnerTrack(spinner, primary);
        const engine::UIBuilder lead = spinner.Child("Lead");
        lead.Size({kLeadDotSize, kLeadDotSize}).At({RotateAroundScript::kRadius, 0.0f}).AddCircle(primary);

        // Pivot and alignment are both at the top, so a longer message grows downwards, away from
        // the spinner.
        engine::Text& message = WaitOverlayLayout::Message(
            layer.Child("LoadingMessage").Anchor({0.5f, 0.5f}).Pivot({0.5f, 1.0f}).At({0.0f, -20.0f}));
        message.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Top);

        UILoadingScreen& screen = root.AddComponent<UILoadingScreen>();
        screen.txtLoadingMsg = &message;
        RotateAroundScript& circling = spinner.Object().AddComponent<RotateAroundScript>();
        circling.rotatingObject = &lead.Object();
        screen.rotatingObject = &circling;
        screen.defaultLoadingMsg = "Loading...";
    });
}

void UILoadingScreen::Awake() {
    cg = &CG();
    cg->SetAlpha(0.0f);
    cg->ChangeInteraction(false);
    // Returning before the subscription keeps the event from reaching ShowHide without these
    // parts, which it uses without checking.
    if (txtLoadingMsg == nullptr || rotatingObject == nullptr) {
        engine::Log::Error(fmt::format("{} {} lacks its message or spinner; it will not show", kTag, gameObject().Name()));
        return;
    }
    GameEvents::OnShowingHidingLoading.Add(this, &UILoadingScreen::ShowHide);
}

void UILoadingScreen::OnDestroy() {
    GameEvents::OnShowingHidingLoading.Remove(this, &UILoadingScreen::ShowHide);
}

void UILoadingScreen::ShowHide(bool show, const std::string& text) {
    Debugger::Log(fmt::format("{} Loading for :{}", show ? "Show" : "Hide", text));
    txtLoadingMsg->SetText(text.empty() ? GetLocalizedString(kCheckingProgressKey) : text);
    if (show == shown) {
        return;
    }
    shown = show;

    GameEvents::TextParameters parameters;
    parameters.Set("popup_name", "checking_progress");
    parameters.Set("coming_from", std::string(ToString(GameConstants::signingInFrom)));
    GameEvents::LogAnalyticsEvent("popup_shown", parameters);

    // Ends the fade of the previous request, so that two fades do not pull the alpha in opposite
    // directions.
    engine::Tween::Kill(cg->gameObject());
    if (show) {
        rotatingObject->StartRotating();
        cg->SetAlpha(0.0f);
    }
    // A hide fades out from wherever a fade-in got to.
    engine::Tween::Alpha(cg->gameObject(), show ? 1.0f : 0.0f, fadeSeconds).SetLink(Token()).OnComplete([this, show] {
        OnFadeEnded(show);
    });
}

// ShowHide starts the spinner before the fade-in, and it is stopped here only after a fade-out, so
// it keeps turning for as long as the overlay can be seen.
void UILoadingScreen::OnFadeEnded(bool show) {
    cg->ChangeInteraction(show);
    if (!show) {
        rotatingObject->StopRotating();
    }
}

} // namespace PTQ
