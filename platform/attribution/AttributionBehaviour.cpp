/*
 * Turns the platform file's section into settings, keeping the default of each value that is
 * missing or refused.
 */
#include "platform/attribution/AttributionBehaviour.h"
#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

bool IsStatusCode(const nlohmann::ordered_json& value) {
    // The integer test comes first, because get would cut 200.5 down to 200.
    return value.is_number_integer() && value.get<long long>() >= 100 && value.get<long long>() <= 599;
}

} // namespace

AttributionBehaviour AttributionBehaviour::From(const PlatformFile& file) {
    AttributionBehaviour behaviour;
    const PlatformSection section = file.Section("attribution", "[LocalAttribution]");
    if (const nlohmann::ordered_json* responses = section.Member("responses")) {
        // One bad entry refuses the whole list, so [500, 99] leaves responses empty.
        if (responses->is_array() && std::all_of(responses->begin(), responses->end(), IsStatusCode)) {
            for (const nlohmann::ordered_json& code : *responses) {
                behaviour.responses.push_back(code.get<int>());
            }
        } else {
            section.Warn("responses", "a list of status codes from 100 to 599");
        }
    }
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    return behaviour;
}

} // namespace platform
