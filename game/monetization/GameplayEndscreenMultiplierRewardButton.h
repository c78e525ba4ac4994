#pragma once
#include <string_view>
#include "game/monetization/BaseRewardedAdButton.h"

namespace PTQ {

// The multiplier offer of the level-complete panel: a rewarded ad that multiplies the level's
// coins, showing the multiplier on its face.
class GameplayEndscreenMultiplierRewardButton : public BaseRewardedAdButton {
public:
    static constexpr std::string_view kPlacement = "level_endscreen_multiplier_btn";

    engine::Text* txtRewardMultiplier = nullptr;

    GameplayEndscreenMultiplierRewardButton() : BaseRewardedAdButton(std::string(kPlacement)) {}

    // Shows "{0}x" with the multiplier.
    void SetupMultiplier(int multiplierNum);

    // Makes holder (placed and sized by the caller) the offer, showing "2x" until set up.
    static GameplayEndscreenMultiplierRewardButton& Build(const engine::UIBuilder& holder);
};

} // namespace PTQ
