#include "platform/ads/LocalAdClient.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "platform/ads/AdPage.h"

namespace platform {

namespace {

constexpr const char* kTag = "[LocalAds] ";

} // namespace

void LocalAdClient::ShowRewardedAd(const std::string& placement, engine::LifetimeToken owner,
                                   std::function<void(RewardedEnd)> done) {
    requests.push_back({Request::Kind::RewardedAd, placement});
    Show(placement, true, behaviour.rewarded != AdsBehaviour::Rewarded::Fail,
         behaviour.rewarded == AdsBehaviour::Rewarded::Grant, std::move(owner),
         [done = std::move(done)](Ending ending) {
             done(ending == Ending::Paid ? RewardedEnd::Paid
                                         : (ending == Ending::Closed ? RewardedEnd::Closed : RewardedEnd::Failed));
         });
}

void LocalAdClient::ShowInterstitialAd(const std::string& placement, engine::LifetimeToken owner,
                                       std::function<void(InterstitialEnd)> done) {
    requests.push_back({Request::Kind::InterstitialAd, placement});
    Show(placement, false, behaviour.interstitial == AdsBehaviour::Interstitial::Shown, false, std::move(owner),
         [done = std::move(done)](Ending ending) {
             done(ending == Ending::Failed ? InterstitialEnd::Failed : InterstitialEnd::Shown);
         });
}

void LocalAdClient::ShowBanner() {
    requests.push_back({Request::Kind::ShowBanner, ""});
    bannerShown = true;
    engine::Log::Debug(std::string(kTag) + "the banner is shown");
}

void LocalAdClient::HideBanner() {
    requests.push_back({Request::Kind::HideBanner, ""});
    bannerShown = false;
    engine::Log::Debug(std::string(kTag) + "the banner is hidden");
}

void LocalAdClient::Show(const std::string& placement, bool rewarded, bool available, bool pays,
                         engine::LifetimeToken owner, std::function<void(Ending)> done) {
    if (!engine::NetworkReachability::IsReachable()) {
        Refuse("no network: no ad for \"" + placement + "\"", std::move(owner), std::move(done));
        return;
    }
    if (underway) {
        Refuse("another ad is on the way: no ad for \"" + placement + "\"", std::move(owner), std::move(done));
        return;
    }
    if (!available) {
        Refuse("no ad to fill \"" + placement + "\"", std::move(owner), std::move(done));
        return;
    }
    underway = true;
    // The ad runs its course whether or not its caller is still there; only the reply is dropped.
    replies.Schedule(behaviour.latencySeconds, [this, placement, rewarded, pays, owner = std::move(owner),
                                                done = std::move(done)] {
        engine::Log::Debug(std::string(kTag) + "an ad shows for \"" + placement + "\"");
        if (engine::App::HasCurrent()) {
            engine::App::Current().Pause(true);
        }
        if (presentation == Presentation::Scripted) {
            Closed(placement, pays, owner, done);
            return;
        }
        AdPage::Open(rewarded, placement, [this, alive = lifetime.Token(), placement, owner, done](bool paid) {
            if (alive.Alive()) {
                Closed(placement, paid, owner, done);
            }
        });
    });
}

void LocalAdClient::Closed(const std::string& placement, bool paid, const engine::LifetimeToken& owner,
                           const std::function<void(Ending)>& done) {
    if (engine::App::HasCurrent()) {
        engine::App::Current().Pause(false);
    }
    underway = false;
    engine::Log::Debug(std::string(kTag) + "the ad for \"" + placement + "\" closed" + (paid ? ", paid" : ""));
    if (owner.Alive()) {
        done(paid ? Ending::Paid : Ending::Closed);
    }
}

void LocalAdClient::Refuse(const std::string& why, engine::LifetimeToken owner, std::function<void(Ending)> done) {
    engine::Log::Debug(std::string(kTag) + why);
    replies.Schedule(behaviour.latencySeconds, std::move(owner), [done = std::move(done)] { done(Ending::Failed); });
}

} // namespace platform
