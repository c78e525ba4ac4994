#pragma once
#include "platform/backend/AuthClient.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/DatabaseClient.h"
#include "platform/backend/RemoteConfigClient.h"

namespace platform {

// The backend clients the running app picked; set by the app (or a test) before the scenes
// start, cleared before the clients go. Any may be absent: the game then runs on its defaults,
// signed out and without cloud progress.
class BackendServices {
public:
    static BackendClient* Backend();
    static RemoteConfigClient* RemoteConfig();
    static AuthClient* Auth();
    static DatabaseClient* Database();
    static void Use(BackendClient* backend, RemoteConfigClient* remoteConfig);
    static void UseAccounts(AuthClient* auth, DatabaseClient* database);
};

} // namespace platform
