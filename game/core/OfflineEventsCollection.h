#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "game/core/OfflineEventData.h"

namespace PTQ {

// The analytics events waiting to be sent, oldest first.
struct OfflineEventsCollection {
    // A deque, since the sink takes events off the front, a whole stored queue within one frame.
    std::deque<OfflineEventData> events;

    void AddEvent(const std::string& eventName);
    void AddEvent(const std::string& eventName, const platform::AnalyticsParameter& parameter);
    void AddEvent(const std::string& eventName, const std::vector<platform::AnalyticsParameter>& parameters);

    // The stored form: {"events": [...]} in queue order.
    std::string ToStoredText() const;
    // From the stored form; nothing when the text is not such an object. An entry without a
    // text "eventName" is left out and a parameter without a text name or a text or number
    // value is dropped (both logged), so one bad entry never costs the others.
    static std::optional<OfflineEventsCollection> FromStoredText(const std::string& text);
};

} // namespace PTQ
