#pragma once
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "platform/backend/AnalyticsParameter.h"

namespace PTQ {

// One analytics event held back until the backend is ready and the device online.
struct OfflineEventData {
    std::string eventName;
    // Empty for an event raised by name alone.
    std::vector<platform::AnalyticsParameter> eventParams;
};

// {"eventName": ...} and, only when the event has any, "eventParams": [{"name", "value"}] with
// each value as the JSON text or number it was raised with.
void to_json(nlohmann::ordered_json& json, const OfflineEventData& event);

} // namespace PTQ
