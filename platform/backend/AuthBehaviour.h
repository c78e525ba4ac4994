#pragma once
#include <filesystem>
#include "platform/backend/BackendAccounts.h"
#include "platform/common/CallOutcome.h"
#include "platform/common/PlatformFile.h"

namespace platform {

// How the backend's local sign-in behaves: the "auth" section of the platform file (format in
// platform/README.md). Left out, every valid games-service code signs its player in, quickly,
// and the signed-in account can be deleted at once.
struct AuthBehaviour {
    CallOutcome signIn = CallOutcome::Healthy("the backend refused the credential");
    CallOutcome deleteUser = CallOutcome::Healthy("the account could not be deleted");
    CallOutcome reauthenticate = CallOutcome::Healthy("the backend refused the credential");
    // A deletion fails with "recent login required" until the player is proved again.
    bool recentLoginRequired = false;
    // The ids of players the backend knew before the server folder held any accounts.
    BackendAccounts::Seeds accounts;
    double latencySeconds = 0.3;
    // The backend's side, with its accounts and the games service's codes; empty: in memory.
    std::filesystem::path serverFolder;
    // Who is signed in on this device, kept between runs; empty: for the run only.
    std::filesystem::path sessionFile;

    static AuthBehaviour From(const PlatformFile& file, const std::filesystem::path& userDir = {},
                              const std::filesystem::path& serverFolder = {});
};

} // namespace platform
