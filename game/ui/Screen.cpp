/*
 * Carries one page through its switches: Show and Hide hand their transition to RunTransition,
 * which stops what is still moving and then fades, swipes or simply switches the canvas, and the
 * OnShowing and OnHiding hooks follow. Initialize has to run first, because without a canvas
 * SetCanvasEnabled does nothing. The screenActive flag decides whether the page may touch the
 * banner, so Show sets it before asking for the banner and Hide clears it last.
 */
#include "game/ui/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/ui/BannerService.h"
#include "game/ui/UIAnimation.h"

namespace PTQ {

void Screen::Start() {
    if (!BannerService::IsInitialized()) {
        // The page may be shown before the ad service is ready; ShowBannerAds then does nothing,
        // and this one-time listener sets the banner later.
        BannerService::OnAdManagerInitialized.Add(this, &Screen::OnAdManagerInitialized);
    }
    if (Preferences::HasAdsRemoved()) {
        adjustForBannerAd = false;
    }
    GameEvents::OnRemoveAds.Add(this, &Screen::OnRemoveAds);
}

void Screen::OnAdManagerInitialized() {
    BannerService::OnAdManagerInitialized.Remove(this, &Screen::OnAdManagerInitialized);
    SetBannerVisibility();
}

void Screen::OnRemoveAds() {
    adjustForBannerAd = false;
}

void Screen::Initialize() {
    _canvas = GetComponent<engine::Canvas>();
    if (_canvas == nullptr) {
        _canvas = GetComponentInChildren<engine::Canvas>(true);
    }
    canvasToken = _canvas != nullptr ? _canvas->Token() : engine::LifetimeToken();
}

engine::Canvas* Screen::GetCanvas() const {
    // The token guards the raw pointer, so a canvas destroyed before its page reads as null.
    return canvasToken.Alive() ? _canvas : nullptr;
}

void Screen::Show(bool back, bool immediate, const UIData& data) {
    Debugger::Log(id + ":showing");
    screenActive = true;
    RunTransition(showTransition, back, immediate, true);
    ShowBannerAds();
    OnShowing(data);
}

void Screen::Hide(bool back, bool immediate) {
    RunTransition(hideTransition, back, immediate, false);
    OnHiding();
    screenActive = false;
}

void Screen::ShowBannerAds() {
    if (BannerService::IsInitialized()) {
        SetBannerVisibility();
    }
}

void Screen::SetBannerVisibility() {
    // A hidden page that hears the ad service become ready must not overrule the banner choice of
    // the page on display.
    if (screenActive) {
        BannerService::SetBannerVisibility(adjustForBannerAd);
    }
}

void Screen::OnShowing(const UIData&) {}

void Screen::OnHiding() {}

void Screen::RunTransition(const TransitionInfo& transition, bool back, bool immediate, bool show) {
    // A transition still running from the last switch must not finish over this one.
    fading.Kill();
    if (UIAnimation* swipe = UIAnimation::GetAnimation(gameObject(), UIAnimation::Type::PositionX)) {
        swipe->Stop();
    }
    if (!transition.animate) {
        SetCanvasEnabled(show);
    } else {
        // The canvas is on during both directions; a hiding page is switched off only when its
        // fade or swipe ends.
        SetCanvasEnabled(true);
        const float duration = immediate ? 0.0f : transition.animationDuration;
        if (transition.animationType == TransitionInfo::AnimationType::Fade) {
            Fade(duration, show);
        } else {
            Swipe(transition, duration, back, show);
        }
    }
    // Handlers run as soon as the transition has been started, not when it finishes.
    for (const auto& handler : transition.onTransition) {
        if (handler) {
            handler();
        }
    }
}

void Screen::Fade(float duration, bool show) {
    const float target = show ? 1.0f : 0.0f;
    if (duration <= 0.0f) {
        CG().SetAlpha(target);
        SetCanvasEnabled(show);
        return;
    }
    CG();
    fading = engine::Tween::Alpha(gameObject(), target, duration);
    if (!show) {
        // Only hiding needs an end step. The token check keeps the callback from touching a
        // destroyed page.
        fading.OnComplete([this, alive = Token()] {
            if (alive.Alive()) {
                SetCanvasEnabled(false);
            }
        });
    }
}

void Screen::Swipe(const TransitionInfo& transition, float duration, bool back, bool show) {
    // Forward moves travel left and back moves travel right. With a width of 1000, a forward show
    // runs from 1000 to 0 while the hiding page runs from 0 to -1000; going back, they run from
    // -1000 to 0 and from 0 to 1000.
    const float width = RectT().Size().x;
    float from = 0.0f;
    float to = 0.0f;
    if (show) {
        from = back ? -width : width;
    } else {
        to = back ? width : -width;
    }
    if (duration <= 0.0f) {
        const engine::Vec2 at = RectT().AnchoredPosition();
        RectT().SetAnchoredPosition({to, at.y});
        SetCanvasEnabled(show);
        return;
    }
    UIAnimation& swipe = UIAnimation::PositionX(RectT(), from, to, duration);
    swipe.style = transition.animationStyle;
    swipe.animationCurve = transition.animationCurve;
    swipe.startOnFirstFrame = true;
    // Cleared first, so a showing swipe cannot end in a hide's handler and switch the canvas off.
    swipe.OnAnimationFinished = nullptr;
    if (!show) {
        swipe.OnAnimationFinished = [this, alive = Token()](engine::GameObject&) {
            if (alive.Alive()) {
                SetCanvasEnabled(false);
            }
        };
    }
    swipe.Play();
}

void Screen::SetCanvasEnabled(bool enabled) {
    if (engine::Canvas* canvas = GetCanvas()) {
        canvas->SetEnabled(enabled);
    }
}

} // namespace PTQ
