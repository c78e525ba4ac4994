#pragma once
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "platform/ads/AdClient.h"
#include "platform/ads/AdsBehaviour.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

// The desktop stand-in for the ad service. After the behaviour's latency an ad shows, pausing
// the app, or the show fails as the behaviour says; without a network, or while another ad is on
// the way, a show fails. A shown ad ends at once as the behaviour scripts it, or on the window's
// placeholder page when the player closes it. Every call is recorded for tests. Main thread only.
class LocalAdClient : public AdClient {
public:
    enum class Presentation { Scripted, Page };

    struct Request {
        enum class Kind { RewardedAd, InterstitialAd, ShowBanner, HideBanner };
        Kind kind;
        std::string placement;

        bool operator==(const Request&) const = default;
    };

    explicit LocalAdClient(AdsBehaviour behaviour, Presentation presentation = Presentation::Scripted)
        : behaviour(behaviour), presentation(presentation) {}

    void ShowRewardedAd(const std::string& placement, engine::LifetimeToken owner,
                        std::function<void(RewardedEnd)> done) override;
    void ShowInterstitialAd(const std::string& placement, engine::LifetimeToken owner,
                            std::function<void(InterstitialEnd)> done) override;
    void ShowBanner() override;
    void HideBanner() override;

    const std::vector<Request>& Requests() const { return requests; }
    bool BannerShown() const { return bannerShown; }
    // From an accepted show to its reply.
    bool AdUnderway() const { return underway; }

private:
    // How a full-screen ad ends: shown (paid or not), or not shown at all.
    enum class Ending { Paid, Closed, Failed };

    // available: the behaviour has an ad; pays: a scripted ad pays its reward.
    void Show(const std::string& placement, bool rewarded, bool available, bool pays, engine::LifetimeToken owner,
              std::function<void(Ending)> done);
    void Refuse(const std::string& why, engine::LifetimeToken owner, std::function<void(Ending)> done);
    // The ad has closed: the app comes back, then the caller hears of it.
    void Closed(const std::string& placement, bool paid, const engine::LifetimeToken& owner,
                const std::function<void(Ending)>& done);

    AdsBehaviour behaviour;
    Presentation presentation;
    std::vector<Request> requests;
    bool bannerShown = false;
    bool underway = false;
    ReplyScheduler replies;
    // Guards the page's close against a client that has gone.
    engine::Lifetime lifetime;
};

} // namespace platform
