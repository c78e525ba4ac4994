/*
 * Holds the accessors that do more than pass a field through, mostly turning the record's plain
 * values into optionals.
 */
#include "game/online/AndroidGameNotification.h"
#include <stdexcept>
#include <utility>

namespace PTQ {

// Sets the record's group and the scheduling channel together; the copy comes first because the
// move may empty value.
void AndroidGameNotification::SetGroup(std::string value) {
    record.group = value;
    DeliveredChannel = std::move(value);
}

std::optional<int> AndroidGameNotification::BadgeNumber() const {
    if (record.badgeNumber == -1) {
        return std::nullopt;
    }
    return record.badgeNumber;
}

// Empty until SetDeliveryTime has run.
std::optional<AndroidGameNotification::TimePoint> AndroidGameNotification::DeliveryTime() const {
    if (!hasDeliveryTime) {
        return std::nullopt;
    }
    return record.fireTime;
}

void AndroidGameNotification::SetDeliveryTime(std::optional<TimePoint> value) {
    if (!value) {
        throw std::invalid_argument("DeliveryTime: a notification cannot be delivered at no time");
    }
    record.fireTime = *value;
    hasDeliveryTime = true;
}

} // namespace PTQ
