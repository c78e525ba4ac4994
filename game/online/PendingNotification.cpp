/*
 * Takes shared ownership of a notification on construction and refuses a null one.
 */
#include "game/online/PendingNotification.h"
#include <stdexcept>
#include <utility>

namespace PTQ {

PendingNotification::PendingNotification(std::shared_ptr<AndroidGameNotification> notification)
    : Notification(std::move(notification)) {
    // Tests the member, since the parameter is already moved from and null here.
    if (Notification == nullptr) {
        throw std::invalid_argument("PendingNotification: no notification");
    }
}

} // namespace PTQ
