#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace PTQ {

// The title and body of one reminder.
struct NotificationItem {
    std::string title;
    std::string body;
};

void to_json(nlohmann::ordered_json& json, const NotificationItem& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, NotificationItem& data);

} // namespace PTQ
