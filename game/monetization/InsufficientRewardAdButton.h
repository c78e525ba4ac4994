#pragma once
#include <string_view>
#include "game/monetization/BaseRewardedAdButton.h"

namespace PTQ {

// The free-coins card of the not-enough-coins offer and the store: its paid ads count toward
// the rewarded cooldown.
class InsufficientRewardAdButton : public BaseRewardedAdButton {
public:
    static constexpr std::string_view kPlacement = "insufficient_rewarded_btn";

    InsufficientRewardAdButton() : BaseRewardedAdButton(std::string(kPlacement), true) {}

    // Makes holder (placed and sized by the caller) the offer with the given text.
    static InsufficientRewardAdButton& Build(const engine::UIBuilder& holder, std::string text);
};

} // namespace PTQ
