#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "engine/core/Lifetime.h"
#include "game/online/AndroidGameNotification.h"
#include "game/online/GameNotificationChannel.h"
#include "platform/notifications/NotificationClient.h"

namespace PTQ {

// The game's side of the system's local notifications: makes, schedules, cancels and dismisses
// reminders, and passes on those shown while the game runs until released.
class AndroidNotificationHandler {
public:
    using Received = std::function<void(const AndroidGameNotification&)>;

    AndroidNotificationHandler(platform::NotificationClient& client, Received received);
    ~AndroidNotificationHandler() { Release(); }
    AndroidNotificationHandler(const AndroidNotificationHandler&) = delete;
    AndroidNotificationHandler& operator=(const AndroidNotificationHandler&) = delete;

    std::string DefaultChannelId;

    void RegisterChannel(const GameNotificationChannel& channel);
    // Empty, on the default channel.
    std::shared_ptr<AndroidGameNotification> CreateNotification() const;
    // Under its own id when it has one, else under the system's, which it then keeps.
    void ScheduleNotification(AndroidGameNotification& notification);
    void CancelNotification(int id);
    void CancelAllScheduledNotifications();
    void DismissNotification(int id);
    void DismissAllDisplayedNotifications();
    // The reminder the player opened the game from.
    std::shared_ptr<AndroidGameNotification> GetLastNotification() const;
    // The system keeps reminders on its own in either state.
    void OnForeground() {}
    void OnBackground() {}
    void Release() { listening.End(); }

private:
    static std::shared_ptr<AndroidGameNotification> FromRecord(int id, const platform::NotificationClient::Notification& record);

    platform::NotificationClient& client;
    engine::Lifetime listening;
};

} // namespace PTQ
