/*
 * Keeps one program-wide, non-owning pointer to the ad client in use.
 */
#include "platform/ads/AdClient.h"

namespace platform {

namespace {
AdClient* currentClient = nullptr;
} // namespace

AdClient* AdClient::Current() { return currentClient; }

void AdClient::Use(AdClient* client) { currentClient = client; }

} // namespace platform
