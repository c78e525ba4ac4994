#pragma once
#include "game/core/EventValues.h"
#include "game/monetization/BaseRewardedAdButton.h"

namespace PTQ {

// The retry offer of a lost challenge: a rewarded ad that starts the same challenge once more.
class ChallengeRetryRewardButton : public BaseRewardedAdButton {
public:
    ChallengeRetryRewardButton() : BaseRewardedAdButton(std::string(EventValues::CHALLENGE_RETRY_REWARD_BTN)) {}

    // Makes holder (placed and sized by the caller) the offer, its label in the language in force.
    static ChallengeRetryRewardButton& Build(const engine::UIBuilder& holder);
};

} // namespace PTQ
