/*
 * Translates between the game's notification and channel types and the platform client's records.
 * Going out, a reminder starts on the default channel, is filled in by the caller and is scheduled
 * with its record. Coming in, a received reminder and the last opened one are both rebuilt by
 * FromRecord. The client is held by reference, so it must outlive its use here.
 */
#include "game/online/AndroidNotificationHandler.h"
#include <utility>

namespace PTQ {

AndroidNotificationHandler::AndroidNotificationHandler(platform::NotificationClient& client, Received received)
    : client(client) {
    // Tied to the token of listening, which Release and the destructor end. The lambda captures
    // the callback but not this, as FromRecord is static.
    client.SetReceivedListener(listening.Token(),
                               [received = std::move(received)](int id, const platform::NotificationClient::Notification& record) {
                                   // The rebuilt notification lives only for this call; a receiver
                                   // that wants it longer must copy it.
                                   received(*FromRecord(id, record));
                               });
}

void AndroidNotificationHandler::RegisterChannel(const GameNotificationChannel& channel) {
    platform::NotificationClient::Channel registered;
    registered.id = channel.Id;
    registered.name = channel.Name;
    registered.description = channel.Description;
    // The enum's number is passed on unchanged, here and for Privacy, so renumbering either enum
    // changes what the system is told.
    registered.importance = static_cast<int>(channel.Style);
    registered.showsBadge = channel.ShowsBadge;
    registered.lights = channel.ShowLights;
    registered.vibrates = channel.Vibrates;
    registered.lockScreenVisibility = static_cast<int>(channel.Privacy);
    // A channel without a pattern is registered with an empty one.
    registered.vibrationPattern = channel.VibrationPattern.value_or(std::vector<long long>{});
    client.RegisterChannel(registered);
}

std::shared_ptr<AndroidGameNotification> AndroidNotificationHandler::CreateNotification() const {
    auto notification = std::make_shared<AndroidGameNotification>();
    // Reads the default channel now, so DefaultChannelId must be set beforehand; changing it later
    // does not move reminders already made.
    notification->SetGroup(DefaultChannelId);
    return notification;
}

void AndroidNotificationHandler::ScheduleNotification(AndroidGameNotification& notification) {
    // Scheduling the same object twice takes this branch the second time, with the id stored by
    // the first call.
    if (notification.Id) {
        client.Schedule(notification.Record(), notification.DeliveredChannel, *notification.Id);
    } else {
        notification.Id = client.Schedule(notification.Record(), notification.DeliveredChannel);
    }
    notification.OnScheduled();
}

void AndroidNotificationHandler::CancelNotification(int id) { client.Cancel(id); }

void AndroidNotificationHandler::CancelAllScheduledNotifications() { client.CancelAllScheduled(); }

void AndroidNotificationHandler::DismissNotification(int id) { client.Dismiss(id); }

void AndroidNotificationHandler::DismissAllDisplayedNotifications() { client.DismissAllDisplayed(); }

std::shared_ptr<AndroidGameNotification> AndroidNotificationHandler::GetLastNotification() const {
    const std::optional<std::pair<int, platform::NotificationClient::Notification>> opened = client.LastOpened();
    // Null when the client reports no opened notification, so callers must check.
    if (!opened) {
        return nullptr;
    }
    return FromRecord(opened->first, opened->second);
}

std::shared_ptr<AndroidGameNotification> AndroidNotificationHandler::FromRecord(
    int id, const platform::NotificationClient::Notification& record) {
    // Filled through the setters, which keeps DeliveredChannel and the delivery-time flag in step
    // with the record.
    auto notification = std::make_shared<AndroidGameNotification>();
    notification->Id = id;
    notification->SetTitle(record.title);
    notification->SetBody(record.body);
    notification->SetData(record.data);
    notification->SetGroup(record.group);
    // Only -1 means no number; 0 is kept as a real badge number.
    notification->SetBadgeNumber(record.badgeNumber == -1 ? std::nullopt : std::optional<int>(record.badgeNumber));
    notification->SetShouldAutoCancel(record.autoCancel);
    notification->SetDeliveryTime(record.fireTime);
    notification->SetRepeatInterval(record.repeatInterval);
    notification->SetSmallIcon(record.smallIcon);
    notification->SetLargeIcon(record.largeIcon);
    notification->Scheduled = true;
    return notification;
}

} // namespace PTQ
