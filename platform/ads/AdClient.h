#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "engine/core/LifetimeToken.h"

namespace platform {

// What the mediation service tells about one ad: its unit, the network that filled it and
// what it earned.
struct AdInfo {
    std::string adUnitId;
    std::string network;
    std::string instanceId;
    std::string placementName;
    std::string country;
    double revenue = 0.0;
};

struct AdError {
    int code = 0;
    std::string message;
};

// One impression as the mediation service reports it for revenue tracking.
struct ImpressionData {
    std::string adNetwork;
    std::string adUnitName;
    std::string instanceName;
    std::optional<double> revenue;
};

// One ad unit of the mediation service: it loads an ad when asked, tells when one is ready and
// shows it. Every notification arrives on the main thread; a listener whose owner has gone is
// not called.
class AdObject {
public:
    enum class Format { Interstitial, Rewarded, Banner };

    struct Listener {
        std::function<void(const AdInfo&)> loaded;
        std::function<void(const AdError&)> loadFailed;
        std::function<void(const AdInfo&)> displayed;
        std::function<void(const AdError&, const AdInfo&)> displayFailed;
        std::function<void(const AdInfo&)> clicked;
        std::function<void(const AdInfo&)> closed;
        std::function<void(const AdInfo&)> infoChanged;
        // Rewarded ads: the player has earned the reward; the ad closes after.
        std::function<void(const AdInfo&)> rewarded;
    };

    virtual ~AdObject() = default;

    virtual Format GetFormat() const = 0;
    virtual const std::string& UnitId() const = 0;
    // One listener at a time; setting replaces the earlier one.
    virtual void SetListener(engine::LifetimeToken owner, Listener listener) = 0;
    // Asks for an ad; ignored while one loads or is ready.
    virtual void LoadAd() = 0;
    virtual bool IsAdReady() const = 0;
    // Shows the ready ad, which is then used up; with none ready the display fails.
    virtual void ShowAd(const std::string& placement) = 0;
};

// The ad-mediation service: started once with the app's key and the player's consent, it hands
// out one ad object per ad unit. While a full-screen ad is on screen the app is paused, as a
// phone pauses an app behind it. Main thread only.
class AdClient {
public:
    virtual ~AdClient() = default;

    // Logs whether the service is set up for this build.
    virtual void ValidateIntegration() = 0;
    virtual void SetConsent(bool personalised) = 0;
    // started runs when a start succeeds, failed when one fails (a later Init may try again);
    // impression on every impression with data.
    virtual void SetInitializationListener(engine::LifetimeToken owner, std::function<void()> started,
                                           std::function<void(const AdError&)> failed) = 0;
    virtual void SetImpressionListener(engine::LifetimeToken owner,
                                       std::function<void(const ImpressionData&)> impression) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void SetPauseState(bool paused) = 0;
    // The ad object of one unit; it stays usable while the client lives.
    virtual std::unique_ptr<AdObject> CreateAd(AdObject::Format format, const std::string& unitId) = 0;

    // The client the running app picked; nullptr when there is none.
    static AdClient* Current();
    static void Use(AdClient* client);
};

} // namespace platform
