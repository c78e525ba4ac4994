#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace platform {

// The placeholder of a full-screen ad in the window: a dark page saying "Advertisement" and
// whether it is personalised, over everything the game draws, with a close button. A rewarded
// ad counts down and earns its reward when the countdown ends; closed earlier it earns nothing.
// It stays across scene loads until it is closed.
class AdPage : public engine::Component {
public:
    static constexpr int kRewardSeconds = 5;

    // rewarded runs when a rewarded ad's countdown ends; closed once, when the player closes it.
    static AdPage& Open(bool rewarded, const std::string& placement, bool personalised,
                        std::function<void()> earned, std::function<void()> closed);

    engine::Button* btnClose = nullptr;
    // The rewarded ad's countdown, then its reward; empty for an interstitial.
    engine::Text* txtReward = nullptr;

    bool RewardEarned() const { return rewardEarned; }
    void Close();

private:
    void Start() override;
    engine::Routine CountDown();

    bool rewarded = false;
    bool rewardEarned = false;
    std::function<void()> earned;
    std::function<void()> closed;
};

} // namespace platform
