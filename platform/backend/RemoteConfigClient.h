#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "engine/core/LifetimeToken.h"
#include "platform/backend/RemoteConfigFetchInfo.h"

namespace platform {

// The backend's remote configuration: defaults handed over by the game, a fetch from the
// server, and activation, after which the fetched values are the ones it answers with. Every
// callback runs on the main thread and is dropped once its owner is gone.
class RemoteConfigClient {
public:
    // How the fetch call itself ended; the fetch's own outcome is in LastFetchInfo.
    enum class CallResult { Completed, Faulted, Canceled };
    using Defaults = std::vector<std::pair<std::string, std::string>>;

    virtual ~RemoteConfigClient() = default;

    virtual void SetDefaults(Defaults defaults, engine::LifetimeToken owner, std::function<void()> done) = 0;
    // A cache expiration of zero always asks the server.
    virtual void Fetch(std::chrono::seconds cacheExpiration, engine::LifetimeToken owner,
                       std::function<void(CallResult)> done) = 0;
    virtual RemoteConfigFetchInfo LastFetchInfo() const = 0;
    // Makes the last fetched values the active ones; true when anything changed.
    virtual void Activate(engine::LifetimeToken owner, std::function<void(bool activated)> done) = 0;

    // Every key with a default or an active fetched value, defaults first in their order.
    virtual std::vector<std::string> Keys() const = 0;
    // The active value of the key as text: fetched, else default, else empty.
    virtual std::string GetValue(std::string_view key) const = 0;
};

} // namespace platform
