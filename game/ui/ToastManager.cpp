/*
 * Shows one message strip at a time in answer to the toast events. Both kinds of toast set the
 * text and go through ShowFor, which brings the strip up if needed and schedules Hide, and Hide
 * fades it out and lets go of any timer. A count-down toast also follows its timer, whose ticks
 * rewrite the text until that fade ends. A new toast cancels the hide that was pending, so the
 * latest one gets its full stay.
 */
#include "game/ui/ToastManager.h"
#include <fmt/format.h>
#include <string_view>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Timer.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[ToastManager]";

void RaiseShown(const std::string& popupName) {
    GameEvents::TextParameters parameters;
    parameters.Set("popup_name", popupName);
    parameters.Set("coming_from", "game");
    GameEvents::LogAnalyticsEvent("popup_shown", parameters);
}

// The format with {0} filled; a format that does not read is shown as it stands.
std::string Filled(const std::string& format, const std::string& remaining) {
    try {
        // The format arrives at run time, so fmt can check it only here: "Wait {0}" with "00:30"
        // gives "Wait 00:30", while "Wait {1}" throws and is shown unfilled.
        return fmt::format(fmt::runtime(format), remaining);
    } catch (const fmt::format_error&) {
        return format;
    }
}

} // namespace

engine::Template ToastManager::MakeTemplate(const ToastPlacement& placement) {
    // Placement is captured by value, since the template may build its object long after this call
    // has returned.
    return engine::Template("Toast", [placement](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder layer(root);
        layer.Stretch();
        layer.AddCanvas("Overlay", sortingOrder);

        const engine::UIBuilder strip = layer.Child("Strip");
        strip.Anchor({0.5f, 0.5f}).At({0.0f, placement.centreY}).Size({placement.width, placement.height});
        engine::Image& face = strip.AddImage(theme.Palette("backgroundDeep"));
        face.SetCornerRadius(theme.Radius("pill"));
        face.SetOutline(4.0f, theme.Palette("panel"));
        const engine::Theme::Shadow shadow = theme.ShadowOf("panel");
        face.SetShadow(shadow.offset, shadow.color);
        engine::CanvasGroup& group = strip.AddGroup();
        group.SetAlpha(0.0f);
        group.ChangeInteraction(false);

        engine::Text& message = strip.Child("Message").Stretch({56, 56, 12, 12}).AddLabel("", "body");
        message.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        message.SetWrap(true);
        // Long messages shrink to no less than 60 percent of the label's size, for example from 40
        // down to 24.
        message.SetBestFit(true, message.FontSize() * 0.6f, message.FontSize());

        ToastManager& toast = root.AddComponent<ToastManager>();
        toast.txtMsg = &message;
        toast.msgCG = &group;
    });
}

void ToastManager::Awake() {
    // Without both parts no listener is added, which is why the toast handlers use txtMsg and
    // msgCG without checking them.
    if (txtMsg == nullptr || msgCG == nullptr) {
        engine::Log::Error(fmt::format("{} {} has no text or strip; toasts will not show", kTag, gameObject().Name()));
        return;
    }
    GameEvents::OnShowToast.Add(this, &ToastManager::OnShowToast);
    GameEvents::OnShowCoolDownToast.Add(this, &ToastManager::OnShowCoolDownToast);
}

void ToastManager::OnDestroy() {
    GameEvents::OnShowToast.Remove(this, &ToastManager::OnShowToast);
    GameEvents::OnShowCoolDownToast.Remove(this, &ToastManager::OnShowCoolDownToast);
    // Unhooks from a timer that may outlive this object and would otherwise go on calling it.
    DetachTimer();
}

// A count-down on display stays linked to its timer until the strip has faded out.
void ToastManager::OnShowToast(const std::string& message) {
    txtMsg->SetText(message);
    ShowFor(static_cast<float>(GameConstants::isChallengeModeActive ? GameConstants::challengeToastStayDelay
                                                                     : GameConstants::toastStayDelay));
    RaiseShown("static_toast");
}

void ToastManager::OnShowCoolDownToast(Tools::Timer* timer, const std::string& format) {
    if (timer == nullptr) {
        engine::Log::Error(fmt::format("{} a count-down toast came without its timer: {}", kTag, format));
        return;
    }
    RaiseShown("cooldown_toast");
    timerMsg = format;
    // The order matters: ShowCountDown needs both the stored format and the followed timer, and it
    // puts up the current time at once instead of waiting for the next tick.
    FollowTimer(timer);
    ShowCountDown();
    ShowFor(static_cast<float>(GameConstants::toastStayDelay));
}

void ToastManager::OnTimeUpdated(int secondsCounted) {
    // A tick already under way when the timer was swapped may still arrive; only the followed
    // timer's own count is shown.
    const Tools::Timer* timer = FollowedTimer();
    // If the followed timer stands at 12, a late tick of 30 from the previous timer is dropped.
    if (timer == nullptr || timer->CurrentTime() != secondsCounted) {
        return;
    }
    ShowCountDown();
}

void ToastManager::ShowFor(float seconds) {
    // Otherwise the previous toast's hide would cut this one short: with a stay of 2 seconds, a
    // toast arriving 1.5 seconds after another would vanish after half a second.
    StopRoutine(pendingHide);
    msgCG->ChangeInteraction(true);
    // A toast that arrives while the last one fades out comes back up instead of vanishing with it.
    if (fadingOut.IsActive() || msgCG->Alpha() == 0.0f) {
        fadingOut.Kill();
        engine::Tween::Alpha(msgCG->gameObject(), 1.0f, fadeSeconds).SetLink(Token());
    }
    pendingHide = DelayThis(seconds, [this] { Hide(); });
}

void ToastManager::Hide() {
    fadingOut = engine::Tween::Alpha(msgCG->gameObject(), 0.0f, fadeSeconds).SetLink(Token()).OnComplete([this] {
        // Detached at the end of the fade, so the count keeps running while the strip is still
        // visible. The callback uses this without a check of its own and relies on the link to the
        // token.
        DetachTimer();
        msgCG->ChangeInteraction(false);
    });
}

void ToastManager::FollowTimer(Tools::Timer* timer) {
    // Taken off first, so showing the same timer again never adds a second listener.
    DetachTimer();
    cooldownTimer = timer;
    // Kept beside the raw pointer, because the timer belongs to others and can be destroyed while
    // the strip is up. FollowedTimer tests it before handing the pointer out.
    cooldownTimerToken = timer->Token();
    timer->OnTimeUpdated.Add(this, &ToastManager::OnTimeUpdated);
}

void ToastManager::DetachTimer() {
    if (Tools::Timer* timer = FollowedTimer()) {
        timer->OnTimeUpdated.Remove(this, &ToastManager::OnTimeUpdated);
    }
    cooldownTimer = nullptr;
    cooldownTimerToken = {};
}

Tools::Timer* ToastManager::FollowedTimer() const {
    return cooldownTimer != nullptr && cooldownTimerToken.Alive() ? cooldownTimer : nullptr;
}

void ToastManager::ShowCountDown() {
    const Tools::Timer* timer = FollowedTimer();
    if (timer == nullptr) {
        return;
    }
    txtMsg->SetText(Filled(timerMsg, timer->GetRemainingTimeString()));
}

} // namespace PTQ
