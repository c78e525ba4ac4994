#pragma once
#include <functional>
#include <string>
#include "engine/core/LifetimeToken.h"

namespace platform {

// The ad-mediation service: full-screen rewarded and interstitial ads, and the banner. Every
// show ends in one reply on the main thread once the ad has closed, or could not be shown;
// a reply to a caller that has gone is dropped. While an ad is on screen the app is paused, as
// a phone pauses an app behind a full-screen ad.
class AdClient {
public:
    enum class RewardedEnd { Paid, Closed, Failed };
    enum class InterstitialEnd { Shown, Failed };

    virtual ~AdClient() = default;

    // Paid: the player watched it through and earned the reward; Closed: closed before that;
    // Failed: no ad could be shown.
    virtual void ShowRewardedAd(const std::string& placement, engine::LifetimeToken owner,
                                std::function<void(RewardedEnd)> done) = 0;
    virtual void ShowInterstitialAd(const std::string& placement, engine::LifetimeToken owner,
                                    std::function<void(InterstitialEnd)> done) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    // The client the running app picked; nullptr when there is none.
    static AdClient* Current();
    static void Use(AdClient* client);
};

} // namespace platform
