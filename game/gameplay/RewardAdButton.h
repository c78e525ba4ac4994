#pragma once
#include <string_view>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/monetization/BaseRewardedAdButton.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace PTQ {

// The free-coins button of the game page: a rewarded ad pays a remote number of coins, and its
// paid ads count toward the rewarded cooldown. While the cooldown runs the button turns from
// the coin amount to the cooldown's count-down.
class RewardAdButton : public BaseRewardedAdButton {
public:
    static constexpr std::string_view kPlacement = "gameplay_rewarded_btn";

    // Authored parts: the amount side, the count-down side, and the glow shown while free.
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTimer = nullptr;
    engine::GameObject* freePanel = nullptr;
    engine::GameObject* timerPanel = nullptr;
    engine::GameObject* rayObject = nullptr;
    engine::Button* btn = nullptr;

    RewardAdButton() : BaseRewardedAdButton(std::string(kPlacement), true) {}

    // Shows the side that fits the cooldown, shortly, when the button is on screen.
    void ShowTimer();
    // Stops the count-down text.
    void HideTimer();
    int CoinsToReward() const { return coinsToReward; }
    bool IsShowingTimer() const { return E_ShowingTimer.IsRunning(); }

protected:
    void RewardGrantedCallback() override;
    void RewardFailedCallback() override;

private:
    void Start() override;
    void OnDestroy() override;
    void OnClick();
    void OnAdMediationInitialized();
    void OnTimerFinished();
    void EnableDisablePanels(bool status);
    engine::Routine ShowTimerShortly();
    engine::Routine CountDown();

    int coinsToReward = 0;
    engine::RoutineHandle E_ShowingTimer;
    engine::RoutineHandle pendingShowTimer;
};

} // namespace PTQ
