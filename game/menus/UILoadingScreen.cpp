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
#include "game/menus/LoadingSpinner.h"
#include "game/menus/WaitOverlayLayout.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[UILoadingScreen]";
constexpr std::string_view kCheckingProgressKey = "msg_checking_progress";
constexpr int kSpinnerDots = 8;
constexpr float kSpinnerRadius = 90.0f;
constexpr float kDotSize = 40.0f;

// A ring of dots fading behind the leading one, which turns clockwise at the top.
void AddSpinnerDots(const engine::UIBuilder& spinner, engine::Color color) {
    for (int dot = 0; dot < kSpinnerDots; ++dot) {
        const float angle = std::numbers::pi_v<float> * (0.5f + 2.0f * static_cast<float>(dot) / kSpinnerDots);
        spinner.Child(fmt::format("Dot{}", dot))
            .Size({kDotSize, kDotSize})
            .At({kSpinnerRadius * std::cos(angle), kSpinnerRadius * std::sin(angle)})
            .AddCircle(color.WithAlphaScaled(1.0f - 0.11f * static_cast<float>(dot)));
    }
}

} // namespace

engine::Template UILoadingScreen::MakeTemplate() {
    return engine::Template("LoadingScreen", [](engine::GameObject& root) {
        const engine::UIBuilder layer = WaitOverlayLayout::Layer(root, sortingOrder);

        const engine::UIBuilder spinner = layer.Child("Spinner");
        spinner.Anchor({0.5f, 0.5f}).At({0.0f, 140.0f}).Size({2 * kSpinnerRadius + kDotSize, 2 * kSpinnerRadius + kDotSize});
        AddSpinnerDots(spinner, engine::Theme::Active().Palette("primary"));

        engine::Text& message = WaitOverlayLayout::Message(
            layer.Child("LoadingMessage").Anchor({0.5f, 0.5f}).Pivot({0.5f, 1.0f}).At({0.0f, -20.0f}));
        message.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Top);

        UILoadingScreen& screen = root.AddComponent<UILoadingScreen>();
        screen.txtLoadingMsg = &message;
        screen.rotatingObject = &spinner.Object().AddComponent<LoadingSpinner>();
        screen.defaultLoadingMsg = "Loading...";
    });
}

void UILoadingScreen::Awake() {
    cg = &CG();
    cg->SetAlpha(0.0f);
    cg->ChangeInteraction(false);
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

void UILoadingScreen::OnFadeEnded(bool show) {
    cg->ChangeInteraction(show);
    if (!show) {
        rotatingObject->StopRotating();
    }
}

} // namespace PTQ
