#pragma once
#include <string>
#include <string_view>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/ui/Screen.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}

namespace PTQ {

class AnimationCallback;
class ChapterUnlockTransitionUI;
class LevelCompletePointsPanelUI;
class PackInfo;
class RegularPanelUI;
class ReplayPanelUI;
class ScratchCardUI;
struct LevelCompletePayload;

// The page "level_complete" after every regular level. The controller has paid everything
// before it opens; the page plays the level over what was paid: the title, the points flying
// into the points counter, the coins flying to the HUD balance and the chapter's progress, then
// the continue button with the multiplier offer, or at a chapter end the scratch card and the
// unlock transition, or after a replay the short replay panel. After a first completion it may
// ask for a rating or for notifications, and it opens the challenge offer the level triggered.
class LevelCompleteScreen : public Screen {
public:
    // The bar of the chapter's progress never shows empty.
    static constexpr float kProgressFloor = 0.095f;
    static constexpr float kTitleSeconds = 0.5f;

    engine::RectTransform* streakIconRect = nullptr;
    // Triggers "Freeze", "Rotate", "Idle".
    engine::Animator* needleAnim = nullptr;
    engine::RectTransform* scratchCardRect = nullptr;
    RegularPanelUI* regularPanelUI = nullptr;
    ReplayPanelUI* replayPanelUI = nullptr;
    engine::Text* levelText = nullptr;
    engine::RectTransform* levelTextContainer = nullptr;
    LevelCompletePointsPanelUI* pointsPanel = nullptr;
    engine::Text* gamePointsText = nullptr;
    engine::GameObject* levelCompleteElementsObject = nullptr;
    // Clips "IntelligenceLevelCompleteShow", "IntelligenceLevelCompleteScoreFinished", "Intro".
    engine::Animator* intelligenceAnim = nullptr;
    AnimationCallback* intelligenceAnimCallback = nullptr;
    engine::Text* chapterNameText = nullptr;
    engine::Text* chapterProgressText = nullptr;
    engine::CanvasGroup* chapterProgressCG = nullptr;
    // The fill, 0..1.
    engine::Image* chapterProgressSlider = nullptr;
    ScratchCardUI* scratchCardUI = nullptr;
    ChapterUnlockTransitionUI* chapterUnlockTransition = nullptr;

    // The bar's fill for a share of the chapter done.
    static float ChapterProgress(float share);

    void Hide(bool back, bool immediate) override;

    // Continue, from either panel and at the end of a chapter's steps.
    void OnPlayNextClicked();
    void OnChapterDownloadFinished(bool cancelled);

    // The prompts after a first completion.
    void CheckRatePopup();
    void CheckPNSPopup();
    void ShowRateUsPopup();
    void ShowPNSPopup();
    void ShowChallengeLevelPopup();
    void OnReEnableBannerAfterPopupClosed();
    void OnChallengePopupClosed(bool cancelled);

    bool ShouldShowRateUs() const { return shouldShowRateUs; }
    bool ShouldShowPNS() const { return shouldShowPNS; }
    // A sequence of this showing still runs.
    bool IsAnimating() const { return animationEnumerator.IsRunning(); }

protected:
    void OnShowing(const UIData& data) override;

private:
    void ShowWithPayload(const LevelCompletePayload& payload);
    void ReadPayload(const LevelCompletePayload& payload);
    void ResetElements();
    void SetUpPanels();
    void ShowProgressAndTitle();
    void OnIntelligenceAnimCallbacks(std::string_view eventName);
    void PlayIntelligenceClip(const char* clip);
    void SetNeedle(const char* trigger);
    void SetProgressText(int done);
    void ShowBackAndCoins();
    void LoadNextLevel();
    void StopSequence();

    engine::Routine RegularSequence(float from, float to);
    engine::Routine ChapterEndSteps(float from, float to);
    engine::Routine ReplaySequence();
    engine::Routine ProgressBarAnimation(float from, float to);
    engine::Routine FlyPoints();

    // Chapters by their index in the controller's catalogue, which a language change rebuilds.
    PackInfo* Chapter(int index) const;

    int currentLevelNum = 0;
    int activePackIndex = -1;
    int unlockedPackIndex = -1;
    bool isLevelAlreadyCompleted = false;
    int currentScore = 0;
    int awardedScore = 0;
    int rewardedCoinFrom = 0;
    int rewardedCoinTo = 0;
    int rewardedCoinAmount = 0;
    int extraWordsCoinsAmountFrom = 0;
    int extraWordsCoinsAmountTo = 0;
    int extraWordsCoinsAwarded = 0;
    bool isLastLevel = false;
    bool isChapterCompleted = false;
    bool isChallengeLevelTriggered = false;
    bool chapterDownloading = false;
    bool shouldShowRateUs = false;
    bool shouldShowPNS = false;
    bool isIntroAnimFinished = false;
    // The replay sequence starts once per showing.
    bool replayStarted = false;
    // Continue was pressed; a second press of this showing does nothing.
    bool hasContinued = false;
    // The completed level's number within its chapter (from 1) and the chapter's size.
    int levelInChapter = 0;
    int chapterLevels = 0;
    engine::RoutineHandle animationEnumerator;
};

} // namespace PTQ
