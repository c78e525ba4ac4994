#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/CalendarClock.h"
#include "engine/core/LifetimeToken.h"

namespace platform {

// The system's local notifications: channels, the player's permission, and notifications
// scheduled for a time of the calendar, optionally repeating, shown when that time passes.
// Main thread only.
class NotificationClient {
public:
    enum class Permission { NotRequested, Pending, Allowed, Denied };

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        // 0 none, 2 no sound, 3 default, 4 high.
        int importance = 3;
        bool showsBadge = true;
        bool lights = false;
        bool vibrates = true;
        // -1 secret, 0 private, 1 public.
        int lockScreenVisibility = 1;
        std::vector<long long> vibrationPattern;

        bool operator==(const Channel&) const = default;
    };

    struct Notification {
        std::string title;
        std::string body;
        std::string data;
        std::string group;
        std::string smallIcon;
        std::string largeIcon;
        // -1: none.
        int badgeNumber = -1;
        bool autoCancel = true;
        engine::CalendarClock::TimePoint fireTime;
        std::optional<std::chrono::seconds> repeatInterval;

        bool operator==(const Notification&) const = default;
    };

    virtual ~NotificationClient() = default;

    virtual void RegisterChannel(const Channel& channel) = 0;
    // Asks the player; the status is Pending until they answer.
    virtual void RequestPermission() = 0;
    virtual Permission PermissionStatus() const = 0;

    // Scheduled on the channel under the system's own id, which is returned.
    virtual int Schedule(const Notification& notification, const std::string& channelId) = 0;
    // Scheduled under the given id, replacing one with that id.
    virtual void Schedule(const Notification& notification, const std::string& channelId, int id) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAllScheduled() = 0;
    // Takes a shown notification off the screen.
    virtual void Dismiss(int id) = 0;
    virtual void DismissAllDisplayed() = 0;
    // The notification the player opened the app from, with its id.
    virtual std::optional<std::pair<int, Notification>> LastOpened() const = 0;
    // Each notification shown while the app runs, on the main thread; dropped once the owner is gone.
    virtual void SetReceivedListener(engine::LifetimeToken owner,
                                     std::function<void(int id, const Notification&)> received) = 0;

    // The client the running app picked; nullptr when there is none.
    static NotificationClient* Current();
    static void Use(NotificationClient* client);
};

} // namespace platform
