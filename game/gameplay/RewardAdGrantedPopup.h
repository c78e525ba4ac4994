#pragma once
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Template.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
class RectTransform;
class Text;
} // namespace engine

namespace PTQ {

// "reward_ad_granted": the coins a rewarded ad has just paid, flown into the balance above it.
// Opened with [coins paid, balance before, balance after]; the coins are already credited. Its
// close button appears only once the coins are on their way.
class RewardAdGrantedPopup : public Popup {
public:
    engine::Text* coinsRewardedText = nullptr;
    engine::RectTransform* coinMarker = nullptr;
    engine::CanvasGroup* btnOkayCG = nullptr;
    engine::ParticleSystem* confettiParticle = nullptr;

    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

    // The close button's tap: ignored until it has appeared.
    void ClosePopup();

protected:
    void OnShowing(const UIData& inputData) override;
    void OnHiding() override;

private:
    engine::Routine FlyCoins();

    int coinsRewarded = 0;
    int animateFromCoins = 0;
    int animateToCoins = 0;
    engine::RoutineHandle flying;
};

} // namespace PTQ
