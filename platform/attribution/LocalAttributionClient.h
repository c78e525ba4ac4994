#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/attribution/AttributionBehaviour.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/backend/ReplyScheduler.h"

namespace platform {

// The desktop stand-in for the attribution service. Init takes the developer key (22 letters
// and digits; another is refused and the client stays uninitialised); a start or an event before
// it is ignored. Each start and each event is a request, answered with the next of the
// behaviour's status codes after its latency; events sent before the start wait for it, and
// requests made offline wait for the network, as the real client's cache does. Every key, event
// and ad revenue is recorded for tests. Main thread only.
class LocalAttributionClient : public AttributionClient {
public:
    struct Event {
        std::string name;
        std::optional<Values> values;

        bool operator==(const Event&) const = default;
    };

    explicit LocalAttributionClient(AttributionBehaviour behaviour) : behaviour(std::move(behaviour)) {}

    void Init(const std::string& developerKey) override;
    void Start() override;
    void SendEvent(const std::string& name, const std::optional<Values>& values) override;
    void LogAdRevenue(const AdRevenue& revenue) override;
    void SetResponseListener(engine::LifetimeToken owner, std::function<void(int statusCode)> listener) override;

    static bool IsDeveloperKey(std::string_view key);

    // Every key given to Init, the refused ones included.
    const std::vector<std::string>& DeveloperKeys() const { return developerKeys; }
    bool Initialized() const { return initialized; }
    bool Started() const { return starts > 0; }
    // Starts made after the initialisation.
    std::size_t Starts() const { return starts; }
    std::size_t IgnoredStarts() const { return ignoredStarts; }
    // The events the client took, in order.
    const std::vector<Event>& Events() const { return events; }
    const std::vector<AdRevenue>& AdRevenues() const { return adRevenues; }
    // The status code of each answered request, in the order of the answers.
    const std::vector<int>& Answers() const { return answers; }

private:
    void Request(const std::string& what);
    void Answer(std::string what, int statusCode);

    AttributionBehaviour behaviour;
    std::vector<std::string> developerKeys;
    bool initialized = false;
    std::size_t starts = 0;
    std::size_t ignoredStarts = 0;
    std::size_t requestCount = 0;
    std::vector<Event> events;
    // Events taken before the first start, sent by it.
    std::deque<std::string> waiting;
    std::vector<AdRevenue> adRevenues;
    std::vector<int> answers;
    engine::LifetimeToken listenerOwner;
    std::function<void(int)> listener;
    ReplyScheduler replies;
};

} // namespace platform
