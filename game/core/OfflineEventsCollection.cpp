/*
 * Queues analytics events and carries the queue through a text form and back. Adding appends at
 * the back, and writing walks from the front, so the order survives a round trip. Reading works
 * from the outside in: the whole text, then each event, then each parameter, and a fault in an
 * event or parameter costs only that piece.
 */
#include "game/core/OfflineEventsCollection.h"
#include <cstdint>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/JsonRecordWriter.h"

namespace PTQ {

namespace {

constexpr std::string_view kTag = "[OfflineEvents]";

std::optional<platform::AnalyticsParameter> ReadParameter(const nlohmann::json& node) {
    // The key checks come before the lookups, as indexing a const JSON object with an absent key
    // is undefined.
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string() || !node.contains("value")) {
        return std::nullopt;
    }
    std::string name = node["name"].get<std::string>();
    const nlohmann::json& value = node["value"];
    if (value.is_string()) {
        return platform::AnalyticsParameter(std::move(name), value.get<std::string>());
    }
    // Integers must be tested before numbers in general, because is_number also holds for them: 5
    // would otherwise come back as the double 5.0.
    if (value.is_number_integer()) {
        return platform::AnalyticsParameter(std::move(name), value.get<std::int64_t>());
    }
    if (value.is_number()) {
        return platform::AnalyticsParameter(std::move(name), value.get<double>());
    }
    // Null, true, false, arrays and objects end here and give no parameter.
    return std::nullopt;
}

std::optional<OfflineEventData> ReadEvent(const nlohmann::json& node) {
    if (!node.is_object() || !node.contains("eventName") || !node["eventName"].is_string()) {
        engine::Log::Warning(std::string(kTag) + " a stored event without a name is left out");
        return std::nullopt;
    }
    OfflineEventData event{node["eventName"].get<std::string>(), {}};
    const auto parameters = node.find("eventParams");
    // An event stored by name alone has no list, so this is a normal case and is not logged; a
    // list of the wrong type is treated the same way.
    if (parameters == node.end() || !parameters->is_array()) {
        return event;
    }
    for (const nlohmann::json& entry : *parameters) {
        if (std::optional<platform::AnalyticsParameter> parameter = ReadParameter(entry)) {
            event.eventParams.push_back(std::move(*parameter));
        } else {
            engine::Log::Warning(std::string(kTag) + " a stored parameter of " + event.eventName + " is dropped");
        }
    }
    return event;
}

} // namespace

void OfflineEventsCollection::AddEvent(const std::string& eventName) { events.push_back({eventName, {}}); }

void OfflineEventsCollection::AddEvent(const std::string& eventName, const platform::AnalyticsParameter& parameter) {
    events.push_back({eventName, {parameter}});
}

void OfflineEventsCollection::AddEvent(const std::string& eventName,
                                       const std::vector<platform::AnalyticsParameter>& parameters) {
    events.push_back({eventName, parameters});
}

std::string OfflineEventsCollection::ToStoredText() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const OfflineEventData& event : events) {
        // The push converts the event through its to_json.
        list.push_back(event);
    }
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    stored["events"] = std::move(list);
    return JsonRecordWriter::ConvertToJsonString(stored);
}

std::optional<OfflineEventsCollection> OfflineEventsCollection::FromStoredText(const std::string& text) {
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(text);
    if (node.is_discarded() || !node.is_object()) {
        return std::nullopt;
    }
    OfflineEventsCollection collection;
    const auto events = node.find("events");
    // An object without the key counts as an empty queue, while a key that holds something other
    // than an array rejects the text: {} gives an empty collection, {"events": 3} gives nothing.
    if (events == node.end()) {
        return collection;
    }
    if (!events->is_array()) {
        return std::nullopt;
    }
    for (const nlohmann::json& entry : *events) {
        if (std::optional<OfflineEventData> event = ReadEvent(entry)) {
            collection.events.push_back(std::move(*event));
        }
    }
    return collection;
}

} // namespace PTQ
