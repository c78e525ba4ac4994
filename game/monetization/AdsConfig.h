#pragma once
#include <filesystem>
#include <string>

namespace PTQ {

// The build's ad-mediation settings: the application key, the three ad unit ids and the
// platform's name in the impression events (data/config/ads.json).
struct AdsConfig {
    std::string appKey;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
    std::string adPlatform;

    // A missing or unreadable file is logged and leaves the fields empty.
    static AdsConfig Load(const std::filesystem::path& file);
};

} // namespace PTQ
