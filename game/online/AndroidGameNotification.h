/*
 * Wraps one platform notification record behind getters and setters, and keeps the id, the
 * scheduling channel and two flags beside it. The handler passes Record() and DeliveredChannel to
 * the system when it schedules.
 */
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include "platform/notifications/NotificationClient.h"

namespace PTQ {

// One reminder as the system's notification record holds it, with the id and channel it is
// scheduled under.
class AndroidGameNotification {
public:
    using TimePoint = engine::CalendarClock::TimePoint;

    // Empty until a caller picks an id or scheduling stores the one the system gave.
    std::optional<int> Id;
    // SetGroup overwrites this along with the record's group; assigning it directly leaves Group()
    // as it was.
    std::string DeliveredChannel;
    bool Scheduled = false;

    const std::string& Title() const { return record.title; }
    void SetTitle(std::string value) { record.title = std::move(value); }
    const std::string& Body() const { return record.body; }
    void SetBody(std::string value) { record.body = std::move(value); }
    const std::string& Data() const { return record.data; }
    void SetData(std::string value) { record.data = std::move(value); }
    // The channel it is sent on.
    const std::string& Group() const { return record.group; }
    void SetGroup(std::string value);
    std::optional<int> BadgeNumber() const;
    // The record writes no badge number as -1, so passing -1 also reads back as empty.
    void SetBadgeNumber(std::optional<int> value) { record.badgeNumber = value.value_or(-1); }
    bool ShouldAutoCancel() const { return record.autoCancel; }
    void SetShouldAutoCancel(bool value) { record.autoCancel = value; }
    std::optional<TimePoint> DeliveryTime() const;
    // Throws std::invalid_argument for none: a scheduled reminder always has a time.
    void SetDeliveryTime(std::optional<TimePoint> value);
    std::optional<std::chrono::seconds> RepeatInterval() const { return record.repeatInterval; }
    void SetRepeatInterval(std::optional<std::chrono::seconds> value) { record.repeatInterval = value; }
    const std::string& SmallIcon() const { return record.smallIcon; }
    void SetSmallIcon(std::string value) { record.smallIcon = std::move(value); }
    const std::string& LargeIcon() const { return record.largeIcon; }
    void SetLargeIcon(std::string value) { record.largeIcon = std::move(value); }

    void OnScheduled() { Scheduled = true; }
    // Refers into this object, so it is valid only while the notification lives.
    const platform::NotificationClient::Notification& Record() const { return record; }

private:
    platform::NotificationClient::Notification record;
    // Tells a time that was set from the record's initial one; once true it stays true.
    bool hasDeliveryTime = false;
};

} // namespace PTQ
