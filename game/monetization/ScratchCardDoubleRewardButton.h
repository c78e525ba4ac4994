#pragma once
#include <string_view>
#include "game/monetization/BaseRewardedAdButton.h"

namespace PTQ {

// The doubling offer of the scratch card: a rewarded ad that pays the card's reward once more.
class ScratchCardDoubleRewardButton : public BaseRewardedAdButton {
public:
    static constexpr std::string_view kPlacement = "scratch_card_2x_btn";

    ScratchCardDoubleRewardButton() : BaseRewardedAdButton(std::string(kPlacement)) {}

    // Makes holder (placed and sized by the caller) the offer: "2x" beside the video icon.
    static ScratchCardDoubleRewardButton& Build(const engine::UIBuilder& holder);
};

} // namespace PTQ
