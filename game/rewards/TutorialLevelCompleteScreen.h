#pragma once
#include <string_view>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/ui/Screen.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class RectTransform;
class Text;
} // namespace engine

namespace PTQ {

class AnimationCallback;
class TutorialWelcomeBonusGiftUI;

// The page "tutorial_level_complete": the tutorial's end. Shown with the tutorial's payload it
// marks the tutorial finished, pays the welcome bonus and the tutorial's points, counts the
// points over from the points widget, opens the welcome gift, hands the game over from the
// tutorial and offers the play button into level 1.
class TutorialLevelCompleteScreen : public Screen {
public:
    // Authored parts.
    engine::RectTransform* titleRect = nullptr;
    engine::Text* txtIntelligenceScore = nullptr;
    engine::Text* txtWelcomeBonus = nullptr;
    engine::RectTransform* continueBtnTransform = nullptr;
    engine::Button* btnPlay = nullptr;
    engine::CanvasGroup* welcomeGiftPanelCG = nullptr;
    // Triggers "Rotate" and "Idle".
    engine::Animator* needleAnim = nullptr;
    // Where the points land.
    engine::RectTransform* streakIconRect = nullptr;
    TutorialWelcomeBonusGiftUI* welcomeGiftUI = nullptr;
    // Clips "IntelligenceLevelCompleteShow" (reports "ShowComplete") and
    // "IntelligenceLevelCompleteScoreFinished".
    engine::Animator* intelligenceAnim = nullptr;
    AnimationCallback* intelligenceAnimCallback = nullptr;

    void OnLevelButtonPressed();
    // The end sequence is still playing.
    bool IsAnimating() const { return animationEnumerator.IsRunning(); }

protected:
    void Awake() override;
    void OnShowing(const UIData& data) override;

private:
    void OnIntelligenceAnimCallbacks(std::string_view eventName);
    engine::Routine AnimateSequence(int bonus, int balanceBefore, int balanceAfter);

    bool isIntroAnimFinished = false;
    int awardedScore = 0;
    int currentScore = 0;
    engine::RoutineHandle animationEnumerator;
};

} // namespace PTQ
