#pragma once
#include <functional>
#include "engine/core/Component.h"

namespace PTQ {

class ButtonWithTag;
class GameplayEndscreenMultiplierRewardButton;
class LevelCompletePointsPanelUI;
struct LevelTagData;

// The buttons of the level-complete page after a first completion: continue to the next level
// and, where the remote configuration offers it, the multiplied reward for a rewarded ad.
class RegularPanelUI : public engine::Component {
public:
    using ContinueCallback = std::function<void()>;

    static constexpr float kGrowSeconds = 0.5f;

    GameplayEndscreenMultiplierRewardButton* btnMultiplier = nullptr;
    ButtonWithTag* btnContinue = nullptr;
    LevelCompletePointsPanelUI* pointsPanelUI = nullptr;

    void ResetPanel();
    void Init(bool isAlreadyCompleted);
    void SetupContinueButton(const LevelTagData* tag, ContinueCallback callback);
    void AnimateIn();
    void StopFX();

    void OnContinueClicked();
    void OnRewardMultiplierGranted();
    void OnRewardMultiplierFailed();

    // The multiplier button is offered now.
    bool IsMultiplierOffered() const;

private:
    void SwitchMultiplier(bool on);

    ContinueCallback continueCallback;
    bool multiplierOffered = false;
};

} // namespace PTQ
