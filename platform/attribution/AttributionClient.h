#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/LifetimeToken.h"

namespace platform {

// The attribution service's client: set up with the developer key, then started; it reports
// the app's installs and opens, the events the game sends and the ads' revenue, and answers each
// of its requests with a status code. Main thread only.
class AttributionClient {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    struct AdRevenue {
        std::string monetizationNetwork;
        std::string mediationNetwork;
        std::string currency;
        double revenue = 0.0;
        // Further parameters, in order ("country", "ad_unit", "ad_type", "placement").
        Values parameters;
    };

    virtual ~AttributionClient() = default;

    virtual void Init(const std::string& developerKey) = 0;
    // Sending begins; before Init it is ignored.
    virtual void Start() = 0;
    // An event with its values, or with none.
    virtual void SendEvent(const std::string& name, const std::optional<Values>& values) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
    // Each request's status code, on the main thread; dropped once the owner is gone.
    virtual void SetResponseListener(engine::LifetimeToken owner, std::function<void(int statusCode)> listener) = 0;

    // The client the running app picked; nullptr when there is none.
    static AttributionClient* Current();
    static void Use(AttributionClient* client);
};

} // namespace platform
