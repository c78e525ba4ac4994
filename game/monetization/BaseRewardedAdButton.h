#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class Text;
class UIBuilder;
} // namespace engine

namespace PTQ {

// A button that offers a rewarded ad for its owner's reward. Its tap shows the ad of the
// button's placement when one is loaded, or opens the wait for one, and the owner hears how the
// ad ended through the granted or the failed action it set. Offline, only the no-internet popup
// opens. A watch-limited button's paid ads count toward the rewarded cooldown, and it refuses
// with a toast while the cooldown runs.
class BaseRewardedAdButton : public engine::Component {
public:
    // Pulses the button gently while it waits to be noticed.
    bool autoPlayIdleAnim = false;
    // Set by the owner; assigning replaces the earlier action.
    std::function<void()> OnRewardGranted;
    // When the ad closes without the reward or cannot be shown.
    std::function<void()> OnRewardFailed;

    const std::string& Placement() const { return btnSourceName; }
    bool IsWatchLimited() const { return isWatchLimited; }

    // The button's tap; an owner with its own tap handler may call it instead.
    virtual void OnWatchVideoClicked();

protected:
    explicit BaseRewardedAdButton(std::string placement, bool watchLimited = false);

    void OnEnable() override;
    void OnDisable() override;

    virtual void RewardGrantedCallback();
    virtual void RewardFailedCallback();

    // Makes holder (placed and sized by the caller) a pill with a video icon before the text,
    // whose tap starts the ad; returns the text.
    static engine::Text& BuildFace(const engine::UIBuilder& holder, BaseRewardedAdButton& button, std::string text);

    // Handed to the ad service and the waiting popup; they reach the overrides above, and
    // nothing once the button is gone.
    std::function<void()> callbackRewardGranted;
    std::function<void()> callbackRewardClosed;

private:
    engine::Routine PlayIdleAnimation();
    // "reward_ad_success" and "reward_ad_failed" say where and at which level.
    void LogOutcome(const std::string& eventName) const;

    std::string btnSourceName;
    bool isWatchLimited;
    engine::RoutineHandle E_PlayIdleAnimation;
};

} // namespace PTQ
