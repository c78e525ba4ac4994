#pragma once
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local ad service behaves: the "ads" section of the platform file (format in
// platform/README.md). Left out, every ad shows and every rewarded ad pays.
struct AdsBehaviour {
    enum class Rewarded { Grant, Fail, Close };
    enum class Interstitial { Shown, Failed };

    Rewarded rewarded = Rewarded::Grant;
    Interstitial interstitial = Interstitial::Shown;
    double latencySeconds = 0.3;

    static AdsBehaviour From(const PlatformFile& file);
};

} // namespace platform
