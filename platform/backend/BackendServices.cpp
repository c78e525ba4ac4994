#include "platform/backend/BackendServices.h"

namespace platform {

namespace {
BackendClient* currentBackend = nullptr;
RemoteConfigClient* currentRemoteConfig = nullptr;
} // namespace

BackendClient* BackendServices::Backend() { return currentBackend; }

RemoteConfigClient* BackendServices::RemoteConfig() { return currentRemoteConfig; }

void BackendServices::Use(BackendClient* backend, RemoteConfigClient* remoteConfig) {
    currentBackend = backend;
    currentRemoteConfig = remoteConfig;
}

} // namespace platform
