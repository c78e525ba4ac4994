/*
 * Holds one process-wide pointer that it does not own, so a client must be withdrawn with
 * Use(nullptr) before it is destroyed.
 */
#include "platform/games/GamesClient.h"

namespace platform {

namespace {
GamesClient* currentClient = nullptr;
} // namespace

GamesClient* GamesClient::Current() { return currentClient; }

void GamesClient::Use(GamesClient* client) { currentClient = client; }

} // namespace platform
