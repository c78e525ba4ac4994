/*
 * Keeps a plain, unowned pointer to the client in use, null until Use sets it.
 */
#include "platform/assets/AssetPackClient.h"

namespace platform {

namespace {
AssetPackClient* currentClient = nullptr;
} // namespace

AssetPackClient* AssetPackClient::Current() { return currentClient; }

void AssetPackClient::Use(AssetPackClient* client) { currentClient = client; }

} // namespace platform
