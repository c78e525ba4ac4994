#pragma once
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/GameEvents.h"
#include "game/ui/Popup.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
class ShineEffect;
}

namespace PTQ {

class ChallengePowerplayRewardButton;
class ChallengeTriggerFTUE;

// "challenge_trigger_popup": after a level that triggers a challenge, offers to play it now,
// or with a power play for a rewarded ad, or to let it go. The first offers ever are covered by
// explanation pages and offer no power play; the first close only points out that the offer goes.
class ChallengeTriggerPopup : public Popup {
public:
    static constexpr engine::Vec2 kPlaySizeBeside{280.0f, 170.0f};
    static constexpr engine::Vec2 kPlaySizeAlone{480.0f, 170.0f};

    engine::RectTransform* btnPlay = nullptr;
    engine::ShineEffect* titleShine = nullptr;
    ChallengePowerplayRewardButton* btnPowerplay = nullptr;
    engine::ParticleSystem* coinsFallingParticle = nullptr;
    ChallengeTriggerFTUE* ftueHandler = nullptr;
    // The hint bubble at the close button.
    engine::GameObject* closeFTUE = nullptr;

    void Initialize() override;
    void OnPlayClicked();
    void OnCloseClicked();
    void HideCloseFTUE();
    void HidePromotion();

protected:
    void OnShowing(const UIData& inputData) override;
    void OnHiding() override;

private:
    void OnPowerplaySuccess();
    engine::Routine ShineTitle();
    // "level_num", "challenge_id", "powerplay_active" and "powerplay_type".
    static GameEvents::TextParameters OfferParameters();

    engine::RoutineHandle shining;
};

} // namespace PTQ
