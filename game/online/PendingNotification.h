#pragma once
#include <memory>
#include "game/online/AndroidGameNotification.h"

namespace PTQ {

// A reminder the handler has scheduled and still follows.
struct PendingNotification {
    // Throws std::invalid_argument for no notification.
    explicit PendingNotification(std::shared_ptr<AndroidGameNotification> notification);

    std::shared_ptr<AndroidGameNotification> Notification;
    bool Reschedule = false;
};

} // namespace PTQ
