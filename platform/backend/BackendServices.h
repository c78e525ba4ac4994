#pragma once
#include "platform/backend/BackendClient.h"
#include "platform/backend/RemoteConfigClient.h"

namespace platform {

// The backend clients the running app picked; set by the app (or a test) before the scenes
// start, cleared before the clients go. Either may be absent: the game then runs on its defaults.
class BackendServices {
public:
    static BackendClient* Backend();
    static RemoteConfigClient* RemoteConfig();
    static void Use(BackendClient* backend, RemoteConfigClient* remoteConfig);
};

} // namespace platform
