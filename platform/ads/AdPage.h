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

// The placeholder of a full-screen ad in the window: a dark page saying "Advertisement", over
// everything the game draws, with a close button. A rewarded ad counts down first and pays
// when it is closed after the countdown. It stays across scene loads until it is closed.
class AdPage : public engine::Component {
public:
    static constexpr int kRewardSeconds = 5;

    // closed(paid) runs once, when the player closes the page.
    static AdPage& Open(bool rewarded, const std::string& placement, std::function<void(bool paid)> closed);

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
    std::function<void(bool paid)> closed;
};

} // namespace platform
