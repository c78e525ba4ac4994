/*
 * Imitates the attribution service by turning starts and events into delayed status codes. Init
 * opens the gate, Start sends its own request and then the waiting events, and Request picks a
 * code and schedules Answer, which records it and tells the listener.
 */
#include "platform/attribution/LocalAttributionClient.h"
#include <algorithm>
#include <cctype>
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"

namespace platform {

namespace {

constexpr std::size_t kDeveloperKeyLength = 22;

void Say(const std::string& line) {
    engine::Log::Debug("[LocalAttribution] " + line);
}

} // namespace

bool LocalAttributionClient::IsDeveloperKey(std::string_view key) {
    return key.size() == kDeveloperKeyLength && std::all_of(key.begin(), key.end(), [](char letter) {
               // The cast matters: isalnum is undefined for negative char values, which bytes
               // above 127 can be.
               return std::isalnum(static_cast<unsigned char>(letter)) != 0;
           });
}

void LocalAttributionClient::Init(const std::string& developerKey) {
    developerKeys.push_back(developerKey);
    // A refused key does not undo an earlier accepted one.
    if (!IsDeveloperKey(developerKey)) {
        // The key itself stays out of the log: it is the developer's credential.
        engine::Log::Error("[LocalAttribution] the developer key is refused: it must be 22 letters and digits, and it "
                           "is " + std::to_string(developerKey.size()) + " bytes long");
        return;
    }
    initialized = true;
    Say("initialised");
}

void LocalAttributionClient::Start() {
    if (!initialized) {
        ++ignoredStarts;
        engine::Log::Warning("[LocalAttribution] a start before the initialisation is ignored");
        return;
    }
    ++starts;
    Request("the start");
    // Only the first start finds events here, since SendEvent stops queuing once starts is above
    // zero.
    while (!waiting.empty()) {
        Request(waiting.front());
        waiting.pop_front();
    }
}

void LocalAttributionClient::SendEvent(const std::string& name, const std::optional<Values>& values) {
    if (!initialized) {
        engine::Log::Warning("[LocalAttribution] the event \"" + name + "\" before the initialisation is ignored");
        return;
    }
    // Recorded when taken, even if the request has to wait for the start.
    events.push_back({name, values});
    const std::string what = "the event \"" + name + "\"";
    if (starts == 0) {
        Say(what + " waits for the start");
        waiting.push_back(what);
        return;
    }
    Request(what);
}

void LocalAttributionClient::LogAdRevenue(const AdRevenue& revenue) {
    // Makes no request, so it uses up no status code, and it is recorded even before Init.
    adRevenues.push_back(revenue);
    Say("ad revenue " + std::to_string(revenue.revenue) + " " + revenue.currency + " from " +
        revenue.monetizationNetwork);
}

void LocalAttributionClient::SetResponseListener(engine::LifetimeToken owner, std::function<void(int)> given) {
    listenerOwner = std::move(owner);
    listener = std::move(given);
}

void LocalAttributionClient::Request(const std::string& what) {
    // Codes go out in request order: with responses {500, 404} and two waiting events, the start
    // gets 500, the first event 404 and the second 200.
    const std::size_t index = requestCount++;
    const int statusCode =
        index < behaviour.responses.size() ? behaviour.responses[index] : AttributionBehaviour::kDefaultStatusCode;
    replies.Schedule(behaviour.latencySeconds, [this, what, statusCode] { Answer(what, statusCode); });
}

void LocalAttributionClient::Answer(std::string what, int statusCode) {
    if (!engine::NetworkReachability::IsReachable()) {
        // Offline, the same code is tried again after another latency, so retries do not shift the
        // codes of later requests.
        replies.Schedule(behaviour.latencySeconds, [this, what = std::move(what), statusCode] { Answer(what, statusCode); });
        return;
    }
    // Recorded whether or not a listener is still there.
    answers.push_back(statusCode);
    Say(what + " is answered " + std::to_string(statusCode));
    if (listenerOwner.Alive() && listener) {
        listener(statusCode);
    }
}

} // namespace platform
