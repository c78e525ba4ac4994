/*
 * Builds a NotificationBehaviour from the "notifications" section. The struct's defaults and the
 * file in userDir come first, and what the section gives then replaces them one by one.
 */
#include "platform/notifications/NotificationBehaviour.h"
#include <limits>
#include <string>
#include <nlohmann/json.hpp>

namespace platform {

NotificationBehaviour NotificationBehaviour::From(const PlatformFile& file, const std::filesystem::path& userDir) {
    NotificationBehaviour behaviour;
    if (!userDir.empty()) {
        behaviour.file = userDir / "notifications.json";
    }
    const PlatformSection section = file.Section("notifications", "[LocalNotifications]");
    section.ReadChoice("permission", {{"allowed", Answer::Allowed}, {"denied", Answer::Denied}, {"never", Answer::Never}},
                       behaviour.permission);
    section.ReadSeconds("permissionSeconds", behaviour.permissionSeconds);
    if (const nlohmann::ordered_json* opened = section.Member("opened")) {
        // The range is checked as long long before the value is read as int, so 2147483648 brings
        // the warning and leaves opened empty instead of being cut.
        if (opened->is_number_integer() && opened->get<long long>() >= 0 &&
            opened->get<long long>() <= std::numeric_limits<int>::max()) {
            behaviour.opened = opened->get<int>();
        } else {
            section.Warn("opened", "the id of a notification, a whole number 0 or more");
        }
    }
    std::string named;
    section.ReadNonEmptyText("file", named);
    if (!named.empty()) {
        const std::filesystem::path given(named);
        // Replaces the path under userDir, so the section decides when both are there.
        behaviour.file = given.is_absolute() ? given : file.Folder() / given;
    }
    return behaviour;
}

} // namespace platform
