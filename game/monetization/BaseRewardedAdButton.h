#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"

namespace engine {
class Text;
class UIBuilder;
} // namespace engine

namespace PTQ {

// A button that offers a rewarded ad for its owner's reward. Its tap asks the ad service for an
// ad of the button's placement, and the owner hears how the ad ended through the granted or the
// failed action it set. Offline, only the no-internet popup opens.
class BaseRewardedAdButton : public engine::Component {
public:
    // Set by the owner; assigning replaces the earlier action.
    std::function<void()> OnRewardGranted;
    // When the ad closes without the reward or cannot be shown.
    std::function<void()> OnRewardFailed;

    const std::string& Placement() const { return btnSourceName; }
    // While the ad asked for has not ended; further taps are ignored meanwhile.
    bool WaitingForAd() const { return waitingForAd; }

    // The button's tap; an owner with its own tap handler may call it instead.
    virtual void OnWatchVideoClicked();

protected:
    explicit BaseRewardedAdButton(std::string placement) : btnSourceName(std::move(placement)) {}

    virtual void RewardGrantedCallback();
    virtual void RewardFailedCallback();

    // Makes holder (placed and sized by the caller) a pill with a video icon before the text,
    // whose tap starts the ad; returns the text.
    static engine::Text& BuildFace(const engine::UIBuilder& holder, BaseRewardedAdButton& button, std::string text);

private:
    std::string btnSourceName;
    bool waitingForAd = false;
};

} // namespace PTQ
