/*
 * Plays a remote configuration service out of three lists of key and value pairs. A successful
 * fetch fills one list, activation merges it into the active one, and lookups try the active list
 * before the defaults. Fetched values therefore stay invisible to readers until they are
 * activated. The calls that take a callback do their work in a delayed reply, while lookups answer
 * at once from whatever the lists hold at that moment.
 */
#include "platform/backend/LocalRemoteConfigClient.h"
#include <algorithm>
#include "engine/core/CalendarClock.h"

namespace platform {

// Two lifetimes guard the reply: the scheduler gets this client's token, and the caller's is
// checked when the reply runs. The replies below capture this, so they must not outlive the
// client. If the caller has gone, the state change inside the reply is skipped along with its
// callback.
void LocalRemoteConfigClient::Reply(engine::LifetimeToken owner, std::function<void()> reply) {
    replies.Schedule(behaviour.latencySeconds, lifetime.Token(),
                     [owner = std::move(owner), reply = std::move(reply)] {
                         if (owner.Alive()) {
                             reply();
                         }
                     });
}

void LocalRemoteConfigClient::SetDefaults(Defaults values, engine::LifetimeToken owner, std::function<void()> done) {
    Reply(std::move(owner), [this, values = std::move(values), done = std::move(done)] {
        defaults = values;
        done();
    });
}

// The status turns to Pending at once, before the reply decides the outcome. The cache expiration
// is ignored, so each fetch goes through the full latency.
void LocalRemoteConfigClient::Fetch(std::chrono::seconds, engine::LifetimeToken owner,
                                    std::function<void(CallResult)> done) {
    lastFetch.status = RemoteConfigFetchInfo::Status::Pending;
    Reply(std::move(owner), [this, done = std::move(done)] {
        using Outcome = BackendBehaviour::FetchOutcome;
        switch (behaviour.fetchOutcome) {
        case Outcome::Success:
            // Assigning the whole struct also clears an earlier failure reason and throttle end.
            lastFetch = {RemoteConfigFetchInfo::Status::Success, RemoteConfigFetchInfo::FailureReason::None, {},
                         engine::CalendarClock::Now()};
            // Replaces the list, so values fetched earlier but never activated are dropped.
            fetched = behaviour.serverValues;
            done(CallResult::Completed);
            return;
        case Outcome::Pending:
            lastFetch.status = RemoteConfigFetchInfo::Status::Pending;
            // The call itself completed although the fetch is still pending, so callers must look
            // at the fetch info too.
            done(CallResult::Completed);
            return;
        case Outcome::Throttled:
            lastFetch.status = RemoteConfigFetchInfo::Status::Failure;
            lastFetch.failureReason = RemoteConfigFetchInfo::FailureReason::Throttled;
            // The cast brings fractional seconds to the clock's own duration, so the sum is still
            // a TimePoint.
            lastFetch.throttledEnd = engine::CalendarClock::Now() +
                                     std::chrono::duration_cast<engine::CalendarClock::TimePoint::duration>(
                                         std::chrono::duration<double>(behaviour.throttleSeconds));
            done(CallResult::Faulted);
            return;
        case Outcome::Error:
            lastFetch.status = RemoteConfigFetchInfo::Status::Failure;
            lastFetch.failureReason = RemoteConfigFetchInfo::FailureReason::Error;
            done(CallResult::Faulted);
            return;
        }
    });
}

void LocalRemoteConfigClient::Activate(engine::LifetimeToken owner, std::function<void(bool)> done) {
    Reply(std::move(owner), [this, done = std::move(done)] {
        const bool changed = !fetched.empty();
        for (const auto& [key, value] : fetched) {
            // Merging keeps active keys that this fetch did not bring.
            Put(active, key, value);
        }
        // Emptied so that a second activation with no fetch between them reports false.
        fetched.clear();
        done(changed);
    });
}

// With defaults a, b and active values b, c the result is a, b, c: a key in both lists appears
// once, at its default's place.
std::vector<std::string> LocalRemoteConfigClient::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults) {
        keys.push_back(key);
    }
    for (const auto& [key, value] : active) {
        if (Find(defaults, key) == nullptr) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::string LocalRemoteConfigClient::GetValue(std::string_view key) const {
    if (const std::string* value = Find(active, key)) {
        return *value;
    }
    if (const std::string* value = Find(defaults, key)) {
        return *value;
    }
    return {};
}

void LocalRemoteConfigClient::Put(Values& values, const std::string& key, const std::string& value) {
    const auto found = std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == values.end()) {
        values.emplace_back(key, value);
        return;
    }
    found->second = value;
}

// The pointer leads into the list, so it holds only until that list changes.
const std::string* LocalRemoteConfigClient::Find(const Values& values, std::string_view key) {
    const auto found = std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == key; });
    return found == values.end() ? nullptr : &found->second;
}

} // namespace platform
