#include "platform/ads/AdsBehaviour.h"

namespace platform {

AdsBehaviour AdsBehaviour::From(const PlatformFile& file) {
    AdsBehaviour behaviour;
    const PlatformSection section = file.Section("ads", "[LocalAds]");
    section.ReadChoice("rewarded", {{"grant", Rewarded::Grant}, {"fail", Rewarded::Fail}, {"close", Rewarded::Close}},
                       behaviour.rewarded);
    section.ReadChoice("interstitial", {{"shown", Interstitial::Shown}, {"failed", Interstitial::Failed}},
                       behaviour.interstitial);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    return behaviour;
}

} // namespace platform
