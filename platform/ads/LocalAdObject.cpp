/*
 * Plays the ad network's part for one ad unit. LoadAd and ShowAd note the request on the client,
 * work out the outcome from the client's behaviour settings and the network, and schedule the
 * answer on the client's replies. The flags loading and ready belong to the unit, while the
 * client's underway flag is shared, so that two full-screen ads cannot overlap. A full-screen show
 * runs from ShowAd through Display to Reward and Close, either straight away when scripted or
 * through the callbacks of AdPage. Display pauses the app and Close resumes it.
 */
#include "platform/ads/LocalAdObject.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "platform/ads/AdPage.h"
#include "platform/ads/LocalAdClient.h"

namespace platform {

namespace {

constexpr const char* kTag = "[LocalAds] ";
constexpr const char* kNetwork = "Local Ads";
constexpr const char* kCountry = "US";
// What one shown ad earns, in dollars.
constexpr double kRevenue = 0.012;

const char* Name(AdObject::Format format) {
    switch (format) {
        case AdObject::Format::Interstitial:
            return "interstitial";
        case AdObject::Format::Rewarded:
            return "rewarded";
        case AdObject::Format::Banner:
            return "banner";
    }
    return "ad";
}

void PauseApp(bool paused) {
    // With no current app there is nothing to pause, so the call does nothing.
    if (engine::App::HasCurrent()) {
        engine::App::Current().Pause(paused);
    }
}

} // namespace

// The client is kept as a plain pointer that this object does not own; the token taken here tells
// later whether that pointer may still be used.
LocalAdObject::LocalAdObject(LocalAdClient& client, Format format, std::string unitId)
    : client(&client), clientAlive(client.lifetime.Token()), format(format), unitId(std::move(unitId)) {}

void LocalAdObject::SetListener(engine::LifetimeToken listenerOwner, Listener given) {
    owner = std::move(listenerOwner);
    listener = std::move(given);
}

AdInfo LocalAdObject::Info(const std::string& placement) const {
    // The format's name makes up the third value, so a rewarded unit gives "rewarded_1".
    return {unitId, kNetwork, std::string(Name(format)) + "_1", placement, kCountry, kRevenue};
}

// Only the outright failure settings refuse a load. DisplayFail still fills, because that ad has
// to become ready before its show can fail.
bool LocalAdObject::Fills() const {
    const AdsBehaviour& behaviour = client->behaviour;
    switch (format) {
        case Format::Interstitial:
            return behaviour.interstitial != AdsBehaviour::Interstitial::Failed;
        case Format::Rewarded:
            return behaviour.rewarded != AdsBehaviour::Rewarded::Fail;
        case Format::Banner:
            return true;
    }
    return true;
}

bool LocalAdObject::LoadsSilently() const {
    const AdsBehaviour& behaviour = client->behaviour;
    return (format == Format::Interstitial && behaviour.interstitial == AdsBehaviour::Interstitial::Silent) ||
           (format == Format::Rewarded && behaviour.rewarded == AdsBehaviour::Rewarded::Silent);
}

bool LocalAdObject::DisplayFails() const {
    const AdsBehaviour& behaviour = client->behaviour;
    return (format == Format::Interstitial && behaviour.interstitial == AdsBehaviour::Interstitial::DisplayFail) ||
           (format == Format::Rewarded && behaviour.rewarded == AdsBehaviour::Rewarded::DisplayFail);
}

bool LocalAdObject::Pays() const {
    return format == Format::Rewarded && client->behaviour.rewarded == AdsBehaviour::Rewarded::Grant;
}

// Asked at the moment of each notification and not when the request is made, since the owner may
// go while a reply is waiting.
bool LocalAdObject::Heard() const {
    return clientAlive.Alive() && owner.Alive();
}

void LocalAdObject::LoadAd() {
    if (!clientAlive.Alive()) {
        return;
    }
    // Noted before the checks below, so a repeated load is on record too.
    client->requests.push_back({LocalAdClient::Request::Kind::LoadAd, format, unitId});
    if (loading || ready) {
        engine::Log::Debug(std::string(kTag) + "a " + Name(format) + " load is already " +
                           (ready ? "done" : "under way"));
        return;
    }
    loading = true;
    // loading stays true here, so later loads of this unit end in the "under way" branch above and
    // ready is not set.
    if (LoadsSilently()) {
        engine::Log::Debug(std::string(kTag) + "the " + Name(format) + " load is never answered");
        return;
    }
    // The network is sampled when the load is asked for; going offline during loadSeconds does not
    // fail it.
    const bool online = engine::NetworkReachability::IsReachable();
    client->replies.Schedule(client->behaviour.loadSeconds, lifetime.Token(), [this, online] {
        // Cleared before the listener is told, so a loadFailed handler can call LoadAd again at
        // once.
        loading = false;
        if (!online || !Fills()) {
            const AdError error{client->behaviour.errorCode, online ? "No fill" : "No network"};
            engine::Log::Debug(std::string(kTag) + "the " + Name(format) + " load failed: " + error.message);
            if (Heard() && listener.loadFailed) {
                listener.loadFailed(error);
            }
            return;
        }
        // Set before the listener hears of it, so a loaded handler may call ShowAd directly.
        ready = true;
        engine::Log::Debug(std::string(kTag) + "a " + Name(format) + " ad is ready");
        if (Heard() && listener.loaded) {
            // No placement is known until the ad is shown, hence the empty text.
            listener.loaded(Info(""));
        }
    });
}

void LocalAdObject::ShowAd(const std::string& placement) {
    if (!clientAlive.Alive()) {
        return;
    }
    client->requests.push_back({LocalAdClient::Request::Kind::ShowAd, format, placement});
    if (!ready) {
        FailDisplay("no " + std::string(Name(format)) + " ad is ready", placement);
        return;
    }
    // Cleared before the checks below, so an ad refused for lack of network or because another is
    // on screen is used up as well and needs a new LoadAd.
    ready = false;
    // Banners leave before underway is looked at: they neither wait for a full-screen ad nor block
    // one, and they do not pause the app.
    if (format == Format::Banner) {
        // A banner draws nothing here and covers nothing.
        client->replies.Schedule(client->behaviour.latencySeconds, lifetime.Token(), [this, placement] {
            if (Heard() && listener.displayed) {
                listener.displayed(Info(placement));
            }
        });
        return;
    }
    if (client->underway) {
        FailDisplay("another ad is on screen", placement);
        return;
    }
    if (!engine::NetworkReachability::IsReachable()) {
        FailDisplay("no network", placement);
        return;
    }
    if (DisplayFails()) {
        FailDisplay("the ad could not be displayed", placement);
        return;
    }
    // Taken now and not in Display, so a second ShowAd during latencySeconds is already turned
    // away. Close gives it back.
    client->underway = true;
    client->replies.Schedule(client->behaviour.latencySeconds, lifetime.Token(),
                             [this, placement] { Display(placement); });
}

void LocalAdObject::FailDisplay(const std::string& why, const std::string& placement) {
    engine::Log::Debug(std::string(kTag) + why + ": no ad for \"" + placement + "\"");
    // The texts are captured by value because the reply runs after this call has returned.
    client->replies.Schedule(client->behaviour.latencySeconds, lifetime.Token(), [this, why, placement] {
        if (Heard() && listener.displayFailed) {
            listener.displayFailed({client->behaviour.errorCode, why}, Info(placement));
        }
    });
}

void LocalAdObject::Display(const std::string& placement) {
    engine::Log::Debug(std::string(kTag) + "a " + Name(format) + " ad shows for \"" + placement + "\"");
    PauseApp(true);
    if (Heard() && listener.displayed) {
        listener.displayed(Info(placement));
    }
    client->Impression(Info(placement));
    // Scripted ads finish within this call: displayed, the impression, rewarded if the script
    // pays, then closed. Otherwise the page's callbacks decide when Reward and Close come.
    if (client->presentation == LocalAdClient::Presentation::Scripted) {
        if (Pays()) {
            Reward(placement);
        }
        Close(placement);
        return;
    }
    // The page can outlast this unit, so its callbacks check alive before they touch any member.
    AdPage::Open(format == Format::Rewarded, placement, client->personalised,
                 [this, alive = lifetime.Token(), placement] {
                     if (alive.Alive()) {
                         Reward(placement);
                     }
                 },
                 [this, alive = lifetime.Token(), placement] {
                     if (alive.Alive()) {
                         Close(placement);
                     } else {
                         // The unit has gone, but Display paused the app, so it must still be
                         // resumed; PauseApp needs no member for that.
                         PauseApp(false);
                     }
                 });
}

void LocalAdObject::Reward(const std::string& placement) {
    engine::Log::Debug(std::string(kTag) + "the ad for \"" + placement + "\" earned its reward");
    if (Heard() && listener.rewarded) {
        listener.rewarded(Info(placement));
    }
}

void LocalAdObject::Close(const std::string& placement) {
    // The app is resumed and underway cleared before the listener hears of it, so a closed handler
    // can show another ad straight away.
    PauseApp(false);
    // The page's callback checks this unit's lifetime and not the client's, so the client may have
    // gone by now.
    if (clientAlive.Alive()) {
        client->underway = false;
    }
    engine::Log::Debug(std::string(kTag) + "the ad for \"" + placement + "\" closed");
    if (Heard() && listener.closed) {
        listener.closed(Info(placement));
    }
}

} // namespace platform
