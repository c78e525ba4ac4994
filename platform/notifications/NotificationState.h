#pragma once
#include <filesystem>
#include <string>
#include <vector>
#include "platform/notifications/NotificationClient.h"

namespace platform {

// What the local notification service keeps between runs, as one JSON file: the player's
// answer to the permission, the app's channels, the notifications scheduled and those shown,
// and the next id the service hands out. Saved as a new file moved over the old one, so a
// crash leaves the old state or the new, never half of one. A file that cannot be read is moved
// aside and logged; an entry that cannot be read is left out with a warning.
struct NotificationState {
    struct Entry {
        int id = 0;
        std::string channelId;
        NotificationClient::Notification notification;

        bool operator==(const Entry&) const = default;
    };

    explicit NotificationState(std::filesystem::path file) : file(std::move(file)) {}

    void Load();
    // Without a file both do nothing: the state lasts for the run.
    bool Save() const;

    std::filesystem::path file;
    // Pending is never kept: a question open when the app ends is asked again.
    NotificationClient::Permission permission = NotificationClient::Permission::NotRequested;
    std::vector<NotificationClient::Channel> channels;
    std::vector<Entry> scheduled;
    std::vector<Entry> shown;
    int nextId = 1;
};

} // namespace platform
