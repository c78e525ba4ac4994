#pragma once
#include <functional>
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace PTQ {

class ButtonWithTag;
struct LevelTagData;

// The buttons of the level-complete page after a replayed level: home, or on to the next level.
class ReplayPanelUI : public engine::Component {
public:
    using ContinueCallback = std::function<void()>;

    static constexpr float kGrowSeconds = 0.5f;

    engine::Button* btnHome = nullptr;
    ButtonWithTag* btnNext = nullptr;

    void ResetPanel();
    void Init(bool isAlreadyCompleted);
    void SetupContinueButton(const LevelTagData* tag, int levelNumber, ContinueCallback callback);
    void AnimateIn();
    void StopFX();

    void OnContinueClicked();
    void ReplayHomeClicked();

private:
    ContinueCallback continueCallback;
    int currentLevelNum = 0;
};

} // namespace PTQ
