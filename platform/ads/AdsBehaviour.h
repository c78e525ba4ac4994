#pragma once
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local ad service behaves: the "ads" section of the platform file (format in
// platform/README.md). Left out, the service starts, every load fills after a second, every
// ad shows and every rewarded ad pays.
struct AdsBehaviour {
    enum class Start { Ok, Fail, Silent };
    // How rewarded loads answer and how a shown rewarded ad ends: Fail and Silent are loads that
    // fail or never answer; DisplayFail loads an ad that then cannot be shown.
    enum class Rewarded { Grant, Close, Fail, Silent, DisplayFail };
    enum class Interstitial { Shown, Failed, Silent, DisplayFail };

    Start start = Start::Ok;
    Rewarded rewarded = Rewarded::Grant;
    Interstitial interstitial = Interstitial::Shown;
    // Before the start's answer and before a shown ad opens.
    double latencySeconds = 0.3;
    // From a load request to its answer.
    double loadSeconds = 1.0;
    // The code of every failed load or display.
    int errorCode = 509;

    static AdsBehaviour From(const PlatformFile& file);
};

} // namespace platform
