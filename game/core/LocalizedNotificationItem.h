#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>
#include "game/core/NotificationItem.h"

namespace PTQ {

// The reminder texts of one language ("english", "russian", "portuguese").
struct LocalizedNotificationItem {
    std::string language;
    std::vector<NotificationItem> data;
};

void to_json(nlohmann::ordered_json& json, const LocalizedNotificationItem& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, LocalizedNotificationItem& data);

} // namespace PTQ
