#pragma once
#include <string_view>
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
} // namespace engine

namespace PTQ {

class AnimationCallback;

// The gift box of the tutorial's end page: a banner drops in, the box opens on the welcome
// bonus and its coins fly to the HUD counter. The page switches it on and waits for Animate.
class TutorialWelcomeBonusGiftUI : public UIControlBase {
public:
    // Local height the banner starts from, above the page.
    static constexpr float kBannerStartY = 1700.0f;

    // Authored parts.
    engine::CanvasGroup* screenCG = nullptr;
    engine::GameObject* giftBoxObject = nullptr;
    engine::RectTransform* topBanner = nullptr;
    float bannerEndPos = 0.0f;
    // Where the coins take off.
    engine::RectTransform* coinRect = nullptr;
    engine::RectTransform* coinIconRect = nullptr;
    engine::CanvasGroup* coinTextCG = nullptr;
    engine::GameObject* particleEffect = nullptr;
    engine::ParticleSystem* confettiParticle = nullptr;
    // Triggers "Reset" and "Open"; "Open" reports "GiftShowComplete" through the relay.
    engine::Animator* giftBoxAnim = nullptr;
    AnimationCallback* giftBoxAnimCallback = nullptr;

    // Plays the whole gift: bonus coins counted on the HUD from balanceBefore to balanceAfter.
    // The caller awaits the handle.
    engine::RoutineHandle Animate(int bonus, int balanceBefore, int balanceAfter);

private:
    void Awake() override;
    void ResetGift();
    void OnGiftAnimCallback(std::string_view eventName);
    engine::Routine AnimateGift(int bonus);
    engine::Routine FlyCoins(int bonus);

    bool isGiftAnimFinished = false;
    bool coinsLanded = false;
    int rewardCoinsFrom = 0;
    int rewardCoinsTo = 0;
};

} // namespace PTQ
