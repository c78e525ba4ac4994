#pragma once
#include <string>
#include "engine/anim/Tween.h"
#include "engine/core/LifetimeToken.h"
#include "engine/core/RoutineHandle.h"
#include "game/ui/ToastPlacement.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class CanvasGroup;
class Template;
class Text;
}
namespace PTQ::Tools {
class Timer;
}

namespace PTQ {

// A short message strip that fades in, stays a moment and fades out, for whoever raises
// GameEvents::ShowToast; GameEvents::ShowCoolDownToast shows a count-down that follows a timer
// while the strip is up. There is no queue: a new toast replaces the text and restarts the stay.
class ToastManager : public UIControlBase {
public:
    static constexpr float fadeSeconds = 0.3f;
    static constexpr int sortingOrder = 150;

    engine::Text* txtMsg = nullptr;
    engine::CanvasGroup* msgCG = nullptr;

    // The strip where the placement puts it, starting hidden.
    static engine::Template MakeTemplate(const ToastPlacement& placement = {});

private:
    void Awake() override;
    void OnDestroy() override;
    void OnShowToast(const std::string& message);
    void OnShowCoolDownToast(Tools::Timer* timer, const std::string& format);
    void OnTimeUpdated(int secondsCounted);
    void ShowFor(float seconds);
    void Hide();
    void FollowTimer(Tools::Timer* timer);
    void DetachTimer();
    // The timer that is followed, or null once it is forgotten or gone.
    Tools::Timer* FollowedTimer() const;
    void ShowCountDown();

    std::string timerMsg;
    Tools::Timer* cooldownTimer = nullptr;
    engine::LifetimeToken cooldownTimerToken;
    engine::RoutineHandle pendingHide;
    engine::Tween fadingOut;
};

} // namespace PTQ
