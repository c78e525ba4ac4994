#pragma once
#include <string_view>
#include "game/monetization/BaseRewardedAdButton.h"

namespace PTQ {

// The continue offer's rewarded ad. The clock stays paused while the ad runs, and the return
// from the ad must not count the player back in with 3-2-1; a paid ad lets the clock go again.
class ChallengeContinueRewardButton : public BaseRewardedAdButton {
public:
    static constexpr std::string_view kPlacement = "challenge_continue_reward_btn";

    ChallengeContinueRewardButton() : BaseRewardedAdButton(std::string(kPlacement)) {}

    void OnWatchVideoClicked() override;

    // Makes holder (placed and sized by the caller) the offer with its localized label.
    static ChallengeContinueRewardButton& Build(const engine::UIBuilder& holder);

protected:
    void RewardGrantedCallback() override;
};

} // namespace PTQ
