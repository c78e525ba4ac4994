#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/render/DrawList.h"
#include "game/core/GameEvents.h"
#include "game/core/Timer.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class ScratchImage;
class Text;
} // namespace engine

namespace PTQ {

class ScratchCardDoubleRewardButton;

// The chapter's scratch card on the level-complete page: the player rubs the cover off the
// reward the controller has already paid, then takes it or doubles it with a rewarded ad, and
// the coins fly to the HUD. A player who does nothing for a while sees the title pulse and a
// hand rub the card.
class ScratchCardUI : public engine::Component {
public:
    // The hand's clip: it rubs the card and reports "Finished" at its end.
    static constexpr const char* kHandClip = "HandHint";

    // Authored.
    engine::CanvasGroup* panelCG = nullptr;
    engine::GameObject* titleObject = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtCoinValue = nullptr;
    engine::ScratchImage* scratchingImage = nullptr;
    engine::CanvasGroup* coinPanelCG = nullptr;
    engine::Button* btnNoThanks = nullptr;
    engine::Button* btnContinue = nullptr;
    ScratchCardDoubleRewardButton* btnDouble = nullptr;
    engine::GameObject* comingSoonTextObj = nullptr;
    engine::ParticleSystem* revealFX = nullptr;
    engine::ParticleSystem* doubleRewardFX = nullptr;
    engine::RectTransform* flyingCoinRect = nullptr;
    engine::GameObject* bgParticleFX = nullptr;
    engine::Gradient glowGradient;
    engine::Image* glowImage = nullptr;
    engine::Animator* handAnim = nullptr;

    // The card out of sight and out of reach, at every showing of the page.
    void HideUI();
    // The card from its first showing until the player leaves it; the page waits for it.
    engine::Routine StartAnimation(int reward, int balanceBefore, int balanceAfter, bool lastLevel);

    void OnNoThanksClicked();
    void OnContinueClicked();

private:
    void Awake() override;
    void OnDestroy() override;

    void ResetCard();
    engine::Routine Glow();
    void OnScratchAmountChanged(float coveredShare);
    void OnScratchingDone();
    void On2XRewardGranted();
    engine::Routine CoinFlight(bool closing);
    void ScaleButton(engine::GameObject& button, bool up, std::function<void()> then = {});
    void LogEvent(std::string_view name) const;

    void StartIdleTimer();
    void OnAnyInput(bool fingerDown);
    void OnIdleTimerFinished();
    void ResetIdleHighlight();
    void OnAnimCallback(std::string_view eventName);

    int rewardedCoinTo = 0;
    int rewardedCoinFrom = 0;
    int rewardedCoinAmount = 0;
    bool shouldContinue = false;
    bool isScratchingDone = false;
    std::unique_ptr<Tools::Timer> idleTimer;
    int idleSeconds = 0;
    bool idleTimerOffLogged = false;
    GameEvents::TextParameters eventParams;
    engine::RoutineHandle glowing;
    engine::RoutineHandle flying;
};

} // namespace PTQ
