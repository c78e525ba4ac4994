#pragma once
#include "engine/core/Lifetime.h"
#include "platform/backend/BackendBehaviour.h"
#include "platform/backend/RemoteConfigClient.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

// The desktop stand-in for remote configuration: a fetch answers after the behaviour's latency
// with the behaviour's outcome, and a successful one brings the behaviour's server values,
// which become active when activated. Main thread only; its state changes in its replies.
class LocalRemoteConfigClient : public RemoteConfigClient {
public:
    explicit LocalRemoteConfigClient(BackendBehaviour behaviour) : behaviour(std::move(behaviour)) {}

    void SetDefaults(Defaults defaults, engine::LifetimeToken owner, std::function<void()> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, engine::LifetimeToken owner,
               std::function<void(CallResult)> done) override;
    RemoteConfigFetchInfo LastFetchInfo() const override { return lastFetch; }
    void Activate(engine::LifetimeToken owner, std::function<void(bool activated)> done) override;
    std::vector<std::string> Keys() const override;
    std::string GetValue(std::string_view key) const override;

private:
    using Values = std::vector<std::pair<std::string, std::string>>;

    // A reply that runs only while both this client and the caller live.
    void Reply(engine::LifetimeToken owner, std::function<void()> reply);
    static void Put(Values& values, const std::string& key, const std::string& value);
    static const std::string* Find(const Values& values, std::string_view key);

    BackendBehaviour behaviour;
    Values defaults;
    Values fetched;
    Values active;
    RemoteConfigFetchInfo lastFetch;
    engine::Lifetime lifetime;
    ReplyScheduler replies;
};

} // namespace platform
