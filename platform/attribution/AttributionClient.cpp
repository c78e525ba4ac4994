/*
 * Holds one unowned pointer shared by the program; replace it before the client is destroyed.
 */
#include "platform/attribution/AttributionClient.h"

namespace platform {

namespace {

AttributionClient* currentClient = nullptr;

} // namespace

AttributionClient* AttributionClient::Current() { return currentClient; }

void AttributionClient::Use(AttributionClient* client) { currentClient = client; }

} // namespace platform
