/*
 * Keeps one process-wide pointer to the social client without owning it; Use(nullptr) clears it.
 */
#include "platform/social/SocialClient.h"

namespace platform {

namespace {

SocialClient* currentClient = nullptr;

} // namespace

SocialClient* SocialClient::Current() { return currentClient; }

void SocialClient::Use(SocialClient* client) { currentClient = client; }

} // namespace platform
