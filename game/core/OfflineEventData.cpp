/*
 * Turns one waiting event into JSON, ending after the name when it has no parameters, so a reader
 * must accept a missing list.
 */
#include "game/core/OfflineEventData.h"
#include <nlohmann/json.hpp>

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const OfflineEventData& event) {
    json = nlohmann::ordered_json::object();
    json["eventName"] = event.eventName;
    if (event.eventParams.empty()) {
        return;
    }
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    for (const platform::AnalyticsParameter& parameter : event.eventParams) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["name"] = parameter.name;
        // The visitor assigns whichever type the variant holds, so a whole number is written as
        // one and not as text.
        std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
        parameters.push_back(std::move(entry));
    }
    json["eventParams"] = std::move(parameters);
}

} // namespace PTQ
