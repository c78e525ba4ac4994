/*
 * Keeps the current backend clients in file-wide pointers, null until set, and hands them out as
 * they are. Nothing here owns or deletes a client.
 */
#include "platform/backend/BackendServices.h"

namespace platform {

namespace {
BackendClient* currentBackend = nullptr;
RemoteConfigClient* currentRemoteConfig = nullptr;
AuthClient* currentAuth = nullptr;
DatabaseClient* currentDatabase = nullptr;
} // namespace

BackendClient* BackendServices::Backend() { return currentBackend; }

RemoteConfigClient* BackendServices::RemoteConfig() { return currentRemoteConfig; }

AuthClient* BackendServices::Auth() { return currentAuth; }

DatabaseClient* BackendServices::Database() { return currentDatabase; }

// Replaces both pointers of its pair, so a null argument clears one. The accounts pair is
// untouched; clearing everything takes UseAccounts as well.
void BackendServices::Use(BackendClient* backend, RemoteConfigClient* remoteConfig) {
    currentBackend = backend;
    currentRemoteConfig = remoteConfig;
}

void BackendServices::UseAccounts(AuthClient* auth, DatabaseClient* database) {
    currentAuth = auth;
    currentDatabase = database;
}

} // namespace platform
