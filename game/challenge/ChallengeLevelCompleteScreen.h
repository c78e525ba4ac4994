#pragma once
#include <string_view>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/ui/Screen.h"

namespace engine {
class Animator;
class CanvasGroup;
class Component;
class GameObject;
class RectTransform;
class Text;
}

namespace PTQ {

class AnimationCallback;
class ButtonWithTag;
class ChallengeEndscreenRewardButton;
class ChallengeEndscreenTitleUI;
class ChallengeRetryRewardButton;
struct ChallengeCompletePayload;

// The page "challenge_level_complete" at the end of every challenge attempt. The controller has
// paid the attempt before it opens; the page plays it over: the title, the points into the
// points counter, the challenge coins from the game page's panel into its own counter and on to
// the HUD balance. Then it offers a retry for a rewarded ad after a lost attempt (once), or the
// coin multiplier for one after a won one, and always the way on to the regular level after the
// one that offered the challenge. Leaving it any way but a paid retry ends challenge mode.
class ChallengeLevelCompleteScreen : public Screen {
public:
    // Triggers "Rotate", "Idle".
    engine::Animator* needleAnim = nullptr;
    // Clips "Intro", "IntelligenceLevelCompleteShow", "IntelligenceLevelCompleteScoreFinished".
    engine::Animator* intelligenceAnim = nullptr;
    AnimationCallback* intelligenceAnimCallback = nullptr;
    engine::RectTransform* streakIconRect = nullptr;
    engine::GameObject* confettiParent = nullptr;
    ChallengeEndscreenTitleUI* titleUI = nullptr;
    engine::CanvasGroup* coinsCG = nullptr;
    engine::GameObject* coinsPanel = nullptr;
    engine::GameObject* noWordsFormedPanel = nullptr;
    engine::Text* txtCoinsLabel = nullptr;
    engine::Text* txtCoins = nullptr;
    engine::RectTransform* coinRect = nullptr;
    engine::Text* txtExperience = nullptr;
    ButtonWithTag* btnContinue = nullptr;
    ChallengeEndscreenRewardButton* btnDoubleReward = nullptr;
    ChallengeRetryRewardButton* btnRetry = nullptr;

    static constexpr float kButtonGrowSeconds = 0.5f;
    static constexpr float kCoinsFadeSeconds = 0.5f;

    void Hide(bool back, bool immediate) override;

    void OnContinueClicked();
    void OnDoubleRewardClicked();
    void OnRetryClicked();

    // A sequence of this showing still runs.
    bool IsAnimating() const { return sequence.IsRunning(); }
    bool IsRetrySelected() const { return isRetrySelected; }
    bool IsMultiplierOffered() const { return isMultiplierOffered; }

protected:
    void Start() override;
    void OnShowing(const UIData& data) override;

private:
    void OnDestroy() override;

    void ShowWithPayload(const ChallengeCompletePayload& payload);
    void ShowWithoutData();
    void ResetElements();
    void ReadPayload(const ChallengeCompletePayload& payload);
    void PlayEndSounds();
    void SetUpContinueButton();
    void LogShown();
    void OnIntelligenceAnimCallbacks(std::string_view eventName);
    void OnDoubleRewardGranted();
    void OnRetryRewardGranted();
    void OnRetryRewardFailed();

    engine::Routine Sequence();
    engine::Routine LostSteps();
    engine::Routine WonSteps();
    engine::Routine CountPoints();
    engine::Routine FlyPoints();
    engine::Routine TransferCoins();
    // Coins fly from coinRect to the HUD while its balance runs from `from` to `to`; the HUD's
    // coins and back buttons are usable again when they have landed.
    engine::Routine CoinFlight(int count, int from, int to);
    engine::Routine MultipliedFlight(int multiplier);

    void PlayIntelligenceClip(const char* clip);
    void SetNeedle(const char* trigger);
    void FadeCoinsIn();
    void ShowCoinsPanel(bool coins);
    void SetCoinsText(int coins);
    void SetExperienceText(int points);
    void AnimateButtonIn(engine::Component* button);
    void StopSequence();

    int currentCoins = 0;
    int collectedCoins = 0;
    int currentExpScore = 0;
    int wonExpScore = 0;
    int remainingWords = 0;
    bool levelFailed = false;
    bool isIntroAnimFinished = false;
    // The player chose the retry; a failed or closed ad clears it.
    bool isRetrySelected = false;
    // The retry ad paid in this showing: only then does challenge mode outlast the hide.
    bool isRetryPaid = false;
    // Taken once: the offer goes when its ad pays.
    bool isMultiplierOffered = false;
    // Continue was pressed; a second press of this showing does nothing.
    bool hasContinued = false;
    engine::RoutineHandle sequence;
    engine::RoutineHandle multipliedFlight;
};

} // namespace PTQ
