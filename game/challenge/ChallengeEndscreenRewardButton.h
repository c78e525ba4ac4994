#pragma once
#include "game/core/EventValues.h"
#include "game/monetization/BaseRewardedAdButton.h"

namespace PTQ {

// The multiplier offer of the challenge end page: a rewarded ad that multiplies the coins the
// challenge paid, showing the multiplier on its face.
class ChallengeEndscreenRewardButton : public BaseRewardedAdButton {
public:
    engine::Text* txtRewardMultiplier = nullptr;

    ChallengeEndscreenRewardButton()
        : BaseRewardedAdButton(std::string(EventValues::CHALLENGE_ENDSCREEN_REWARD_BTN)) {}

    // Shows "{0}x" with the multiplier.
    void SetupMultiplier(int multiplierNum);

    // Makes holder (placed and sized by the caller) the offer, showing "2x" until set up.
    static ChallengeEndscreenRewardButton& Build(const engine::UIBuilder& holder);
};

} // namespace PTQ
