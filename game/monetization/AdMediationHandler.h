#pragma once
#include <string>
#include "engine/core/Component.h"
#include "game/core/GameEvents.h"

namespace PTQ {

// The game's ad service while the game scene runs: it answers the interstitial requests through
// the ad client once interstitials are unlocked, and carries the pages' banner requests to it.
class AdMediationHandler : public engine::Component {
public:
    // The requester's action runs once in every case: when the ad has closed or failed, or at
    // once when no ad is to show.
    void TryShowInterstitial(const GameEvents::Callback& onShowFinished, const std::string& placement);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowInterstitialAd(const GameEvents::Callback& onFinished, const std::string& placement);
};

} // namespace PTQ
