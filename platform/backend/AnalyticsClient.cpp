/*
 * Holds the current client as a plain pointer; Use replaces it without deleting the old one.
 */
#include "platform/backend/AnalyticsClient.h"

namespace platform {

namespace {

AnalyticsClient* currentClient = nullptr;

} // namespace

AnalyticsClient* AnalyticsClient::Current() { return currentClient; }

void AnalyticsClient::Use(AnalyticsClient* client) { currentClient = client; }

} // namespace platform
