#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Template.h"
#include "game/core/GameEvents.h"
#include "game/core/Timer.h"
#include "game/gameplay/GameplayViews.h"
#include "game/ui/Screen.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}

namespace PTQ {

class ChallengeModeDisplay;
class CongratulatoryTextHandler;
class ExtraWords;
class GameController;
class LetterWheel;
class PowerupButtonGameplay;
class RewardAdButton;
class SelectedLetters;
class WordBoardGrid;
class WordBoardList;

// The page "game" that frames a level: the boards and the wheel sit on it, and it owns the buttons
// around them (the three powerups, shuffle, bonus words, free coins), the tutorial texts, the
// one-time introductions of new features over a dark overlay, the letter-reveal notice, and the
// idle timer that pulses the hint button when the player hesitates.
class UIGameScreen : public Screen {
public:
    // What the game page's analytics events say of the level in play: the challenge or the level
    // number, the chapter when asked for, and the game type.
    static GameEvents::TextParameters LevelParameters(bool withChapter = false);

    static constexpr const char* Tag = "[GameScreen]";
    static constexpr float buttonIntroSeconds = 0.5f;

    // The gameplay views, handed to the gameplay controller before it wakes.
    GameplayViews views;

    // Authored parts.
    PowerupButtonGameplay* btnBullseyePowerup = nullptr;
    PowerupButtonGameplay* btnFireworksPowerup = nullptr;
    PowerupButtonGameplay* btnHint = nullptr;
    RewardAdButton* btnRewardedAd = nullptr;
    engine::Button* btnShuffle = nullptr;
    engine::GameObject* shuffleParticle = nullptr;
    engine::GameObject* btnExtraWords = nullptr;
    engine::GameObject* tutorialOverlay = nullptr;
    engine::GameObject* tutorialToastPanel = nullptr;
    engine::Text* txtTutorial = nullptr;
    // One localization key per tutorial word, filled with the word.
    std::vector<std::string> tutorialStrings;
    engine::GameObject* hintOverlayObject = nullptr;
    engine::Text* txtHintOverlay = nullptr;
    engine::GameObject* overlayButtonsContainer = nullptr;
    engine::RectTransform* tutorialHandRect = nullptr;
    engine::RectTransform* bullseyeGridHandRect = nullptr;
    engine::GameObject* gameplayButtonsContainer = nullptr;
    engine::GameObject* powerupUseHighlightContainer = nullptr;
    engine::GameObject* hintOkayButton = nullptr;
    engine::GameObject* gridBGOverlay = nullptr;
    engine::GameObject* raySpriteObject = nullptr;
    engine::GameObject* regularIntroPanel = nullptr;
    engine::GameObject* letterRevealUnlockIntroPanel = nullptr;
    engine::Text* txtLetterRevealIntro = nullptr;
    engine::GameObject* bigIntroPanel = nullptr;
    engine::Text* txtPowerupIntroMsg = nullptr;
    engine::Text* txtPowerupIntroTitle = nullptr;
    // The introduced powerup's icon, drawn as a glyph of the icon face.
    engine::Text* powerupIntroImg = nullptr;
    engine::ParticleSystem* confettiFX = nullptr;
    // The challenge clock on this page; none in a scene without challenges.
    ChallengeModeDisplay* challengeHandler = nullptr;

    // Sets the controller's view fields; call before the controller wakes.
    void HandViewsTo(GameController& controller) const;

    void Hide(bool back, bool immediate) override;
    void ShowBannerAds() override;

    void OnHintPowerupClicked();
    void OnFireworksPowerupClicked();
    void OnBullseyePowerupClicked();
    void OnExtraWordsClicked();
    void HintOverlayClicked();
    void StopIdleTimer();

    bool IsForceHintActive() const { return isForceHintActive; }
    bool PlayIntroAnim() const { return playIntroAnim; }
    bool LetterRevealUnlockToastActive() const { return letterRevealUnlockToastActive; }
    // The idle countdown, while one runs.
    const Tools::Timer* HintIdleTimer() const { return hintIdleTimer.get(); }
    int HintIdleSeconds() const { return hintIdleSeconds; }

protected:
    void OnShowing(const UIData& data) override;

private:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnGameForegrounded();

    // Events.
    void OnShowLetterRevealFeature(bool show);
    void OnAnyInput(bool down);
    void OnHideTutorialHint();
    void OnTutorialStepUpdated();
    void OnCloseHintOverlay();
    void OnExtraWordUnlocked();
    void OnHighlightGrid(bool on);
    void OnRefreshPowerups();
    void OnChangeInteractionGameplay(bool enable, bool onScreenShowing);

    // Showing.
    void SetupPowerupButtons();
    void SwitchView(bool tutorial);
    std::vector<engine::GameObject*> SixButtons() const;
    engine::Routine PopTutorialToast();
    engine::Routine AfterViewSwitch();
    void CheckIntroductions();
    void ShowHudParts();
    void HideHudParts();
    void SetHudInteractable(bool interactable);

    // Introductions.
    void LiftAboveOverlay(engine::GameObject& button, bool forced);
    void ShowForcedIntroduction(PowerupButtonGameplay& button, const char* icon, const std::string& title,
                                const std::string& message);
    void EndForcedIntroduction();
    void OnPowerupUnaffordable(const PowerupButtonGameplay& button);
    void ShowLetterRevealUnlockToast();
    engine::Routine OpenLetterRevealNotice();
    void CloseLetterRevealNotice();
    void ReturnLiftedButtons();
    void PulseHand(engine::RectTransform& hand);
    void HideHand(engine::RectTransform* hand);

    // Bullseye pick.
    void StartBullseyePick();
    void CancelBullseyePick();
    void PointHandAtEmptyCell();

    // Idle timer.
    void StartIdleTimer();
    void OnIdleTimerFinished();
    void OnIdleTimerCancelled();

    void SetGameplayButtonsInteractable(bool enable);

    bool isForceHintActive = false;
    bool playIntroAnim = false;
    bool letterRevealUnlockToastActive = false;
    int hintIdleSeconds = 0;
    // Logged once: a configured idle time of 0 or below starts no timer.
    bool idleTimerOffLogged = false;
    std::unique_ptr<Tools::Timer> hintIdleTimer;
    std::vector<engine::GameObject*> liftedButtons;
    engine::RoutineHandle viewSwitch;
    engine::RoutineHandle toastPop;
    engine::RoutineHandle bullseyeReenable;
    engine::RoutineHandle letterRevealNotice;
};

} // namespace PTQ
