/*
 * Imitates an ad service locally: it records requests, answers the start after a delay and hands
 * out ad objects that report back through it. Init schedules the answer, which reaches the
 * listeners given beforehand, provided their owner is still alive. The started and starting flags
 * allow one start at a time.
 */
#include "platform/ads/LocalAdClient.h"
#include <algorithm>
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "platform/ads/LocalAdObject.h"

namespace platform {

namespace {

constexpr const char* kTag = "[LocalAds] ";

const char* Flag(bool value) {
    return value ? "true" : "false";
}

} // namespace

LocalAdClient::LocalAdClient(AdsBehaviour behaviour, Presentation presentation)
    : behaviour(behaviour), presentation(presentation) {}

LocalAdClient::~LocalAdClient() = default;

void LocalAdClient::ValidateIntegration() {
    // The empty format is the enum's zero value, Interstitial, so Count finds requests that
    // concern no ad unit under that format.
    requests.push_back({Request::Kind::ValidateIntegration, {}, {}});
    engine::Log::Info(std::string(kTag) + "integration: the local ad service, every format available");
}

void LocalAdClient::SetConsent(bool given) {
    requests.push_back({Request::Kind::SetConsent, {}, Flag(given)});
    personalised = given;
}

void LocalAdClient::SetInitializationListener(engine::LifetimeToken owner, std::function<void()> started,
                                              std::function<void(const AdError&)> failed) {
    startedOwner = std::move(owner);
    onStarted = std::move(started);
    onStartFailed = std::move(failed);
}

void LocalAdClient::SetImpressionListener(engine::LifetimeToken owner,
                                          std::function<void(const ImpressionData&)> impression) {
    impressionOwner = std::move(owner);
    onImpression = std::move(impression);
}

void LocalAdClient::Init(const std::string& appKey) {
    // Recorded before the checks below, so an ignored repeat still shows up in Requests.
    requests.push_back({Request::Kind::Init, {}, appKey});
    if (started || starting) {
        engine::Log::Debug(std::string(kTag) + (started ? "already started" : "a start is under way"));
        return;
    }
    if (behaviour.start == AdsBehaviour::Start::Silent) {
        // Never cleared on this path, so later Init calls are ignored as if a start were still
        // under way.
        starting = true;
        engine::Log::Debug(std::string(kTag) + "the start is never answered");
        return;
    }
    starting = true;
    // The network is sampled now but the behaviour is read when the answer is due. Switching it to
    // Fail within the default 0.3 seconds makes this start fail, while losing the network in that
    // time does not.
    const bool online = engine::NetworkReachability::IsReachable();
    replies.Schedule(behaviour.latencySeconds, [this, online] {
        // Cleared before the listener runs, so a failure handler can call Init again at once.
        starting = false;
        if (!online || behaviour.start == AdsBehaviour::Start::Fail) {
            const AdError error{behaviour.errorCode, online ? "The service refused to start" : "No network"};
            engine::Log::Debug(std::string(kTag) + "the start failed: " + error.message);
            if (startedOwner.Alive() && onStartFailed) {
                onStartFailed(error);
            }
            return;
        }
        started = true;
        engine::Log::Debug(std::string(kTag) + "started");
        if (startedOwner.Alive() && onStarted) {
            onStarted();
        }
    });
}

void LocalAdClient::SetPauseState(bool paused) {
    requests.push_back({Request::Kind::SetPauseState, {}, Flag(paused)});
}

std::unique_ptr<AdObject> LocalAdClient::CreateAd(AdObject::Format format, const std::string& unitId) {
    requests.push_back({Request::Kind::CreateAd, format, unitId});
    // The ad keeps working through this client, so the client must outlive it.
    return std::make_unique<LocalAdObject>(*this, format, unitId);
}

std::size_t LocalAdClient::Count(Request::Kind kind, AdObject::Format format) const {
    return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [&](const Request& request) {
        return request.kind == kind && request.format == format;
    }));
}

void LocalAdClient::Impression(const AdInfo& ad) {
    if (impressionOwner.Alive() && onImpression) {
        // The unit and instance ids fill the name fields; placement and country are not passed on.
        // Revenue is always set here, even when it is 0.
        onImpression({ad.network, ad.adUnitId, ad.instanceId, ad.revenue});
    }
}

} // namespace platform
