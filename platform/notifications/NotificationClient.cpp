/*
 * Holds the one pointer that Use sets and Current returns; replacing it deletes nothing.
 */
#include "platform/notifications/NotificationClient.h"

namespace platform {

namespace {

NotificationClient* currentClient = nullptr;

} // namespace

NotificationClient* NotificationClient::Current() { return currentClient; }

void NotificationClient::Use(NotificationClient* client) { currentClient = client; }

} // namespace platform
