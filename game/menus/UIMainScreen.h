#pragma once
#include <string>
#include "engine/core/Routine.h"
#include "game/core/GameEvents.h"
#include "game/core/LanguageType.h"
#include "game/ui/Screen.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}

namespace PTQ {

class ButtonWithTag;

// The home page "main": the animated title, the points panel with its needle and the one play
// button that leads to the next level (or the tutorial level). It saves the progress each time
// it shows, brings in the HUD buttons after the tutorial, and plays an outro before the player
// leaves for the game, the chapter list or the store.
class UIMainScreen : public Screen {
public:
    static constexpr const char* kLevelDiffTagExperiment = "level_diff_tag_experiment";

    engine::Button* btnPlay = nullptr;
    engine::ParticleSystem* playBtnFX = nullptr;
    engine::Text* gamePointsText = nullptr;
    engine::Text* txtBtnPlay = nullptr;
    // The points panel; its animator has the clips "Intro" and "IntelligenceHidden".
    engine::GameObject* intelligenceObject = nullptr;
    // Triggers "Start" and "Stop".
    engine::Animator* titleAnimator = nullptr;
    // Triggers "Freeze" and "Idle".
    engine::Animator* needleAnimator = nullptr;
    float titleEndPosY = 0.0f;
    float tutorialPlayYPos = 0.0f;
    float regularPlayYPos = 0.0f;

    void Show(bool back, bool immediate, const UIData& data) override;
    void Hide(bool back, bool immediate) override;
    void ShowBannerAds() override;

    void RefreshUI();
    void TranslateText(Tormelin::Localization::LanguageType language);
    // Hides the HUD buttons the target has no use for, sends the title and the play button
    // away, then runs onOutroEnd (if any).
    void PlayMainScreenOutroAnim(const GameEvents::Callback& onOutroEnd, const std::string& targetScreenId);
    void OnPlayButtonClicked();

    bool IsTitleAnimPlaying() const { return isTitleAnimPlaying; }

protected:
    void OnAdManagerInitialized() override;
    void OnShowing(const UIData& data) override;

private:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void OnTitleShown(const GameEvents::TextParameters& parameters);
    void PlayIntelligenceClip(const char* clip);
    void StartPlayOutro();
    engine::Routine IdleNeedleAfterFreeze();

    engine::RectTransform* titleRect = nullptr;
    engine::RectTransform* btnRect = nullptr;
    ButtonWithTag* btnPlayWithTag = nullptr;
    GameEvents::Keys enableButtons;
    GameEvents::Keys disableButtons;
    bool isTitleAnimPlaying = false;
    engine::RoutineHandle needleIdling;
};

} // namespace PTQ
