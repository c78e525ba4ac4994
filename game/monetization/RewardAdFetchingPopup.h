#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/core/Template.h"
#include "game/core/Timer.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace PTQ {

// "reward_ad_fetching": opened when a rewarded ad is asked for before one has loaded. It counts
// down a few seconds, shows the ad through the ad service the moment one loads, closes when the
// connection goes, and when the wait runs out offers to try again. Opened with [paid action,
// closed action, placement]; closing without an ad runs neither.
class RewardAdFetchingPopup : public Popup {
public:
    engine::Text* txtTitle = nullptr;
    engine::Text* txtSubtitle = nullptr;
    engine::Text* txtTimer = nullptr;
    engine::Button* btnOne = nullptr;
    engine::Button* btnTwo = nullptr;
    engine::Text* txtBtnOne = nullptr;
    engine::Text* txtBtnTwo = nullptr;

    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

    bool IsRewardTimerActive() const { return isRewardTimerActive; }

protected:
    void OnShowing(const UIData& inputData) override;
    void OnHiding() override;

private:
    void ShowFetchingPanel();
    void ShowFailedPanel();
    void OnTimerTick(int secondsCounted);
    void OnWaitOver();
    void OnLaterClicked();
    void OnNoClicked();
    void OnYesClicked();

    std::unique_ptr<Tools::Timer> rewardedTimer;
    bool isRewardTimerActive = false;
    std::function<void()> callbackRewardGranted;
    std::function<void()> callbackRewardFailed;
    int rewardNotLoadedTimer = 0;
    std::string sourceBtnName;
};

} // namespace PTQ
