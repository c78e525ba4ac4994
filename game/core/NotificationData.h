#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>
#include "game/core/LocalizedNotificationItem.h"

namespace PTQ {

// The daily reminders, from "notification_data".
struct NotificationData {
    std::vector<LocalizedNotificationItem> content;
    std::string timeOfDay;
    int repeatTimes = 0;
};

void to_json(nlohmann::ordered_json& json, const NotificationData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, NotificationData& data);

} // namespace PTQ
