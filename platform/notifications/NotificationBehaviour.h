#pragma once
#include <filesystem>
#include <optional>
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local notification service behaves: the "notifications" section of the platform file
// (format in platform/README.md). Left out, the player allows notifications a second after being
// asked, the app was opened from none, and the state lives in the player's folder.
struct NotificationBehaviour {
    // What the player answers when asked for the permission; Never leaves the question open.
    enum class Answer { Allowed, Denied, Never };

    Answer permission = Answer::Allowed;
    // From the request to the answer, on the app's clock.
    double permissionSeconds = 1.0;
    // The id of the notification the player opened the app from.
    std::optional<int> opened;
    // Empty: the state lasts for this run only.
    std::filesystem::path file;

    // A path in the section is read against the platform file's folder; left out, the state is
    // userDir/notifications.json, or none without a user folder.
    static NotificationBehaviour From(const PlatformFile& file, const std::filesystem::path& userDir);
};

} // namespace platform
