#pragma once
#include <string_view>
#include "game/monetization/BaseRewardedAdButton.h"

namespace engine {
class GameObject;
}

namespace PTQ {

// The power play of the challenge offer: a rewarded ad that doubles the challenge's coins or its
// points, with the kind's icon on its face.
class ChallengePowerplayRewardButton : public BaseRewardedAdButton {
public:
    static constexpr std::string_view kPlacement = "challenge_powerplay_reward_btn";

    engine::GameObject* coinObject = nullptr;
    engine::GameObject* expObject = nullptr;

    ChallengePowerplayRewardButton() : BaseRewardedAdButton(std::string(kPlacement)) {}

    // Shown only with a power play, with the coin for the coins kind and the star otherwise.
    void SetupPowerplay(bool hasPowerplay);

    // Makes holder (placed and sized by the caller) the offer.
    static ChallengePowerplayRewardButton& Build(const engine::UIBuilder& holder);
};

} // namespace PTQ
