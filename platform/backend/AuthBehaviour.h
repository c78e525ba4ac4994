#pragma once
#include <string>
#include "platform/common/PlatformFile.h"

namespace platform {

// How the backend's local sign-in behaves: the "auth" section of the platform file (format in
// platform/README.md). Left out, every sign-in with a code succeeds as one local account.
struct AuthBehaviour {
    enum class SignIn { Success, Failure, Cancelled, Silence };

    SignIn signIn = SignIn::Success;
    std::string accountId = "local-player-1";
    // Why a failing sign-in failed.
    std::string error = "the backend refused the credential";
    double latencySeconds = 0.3;

    static AuthBehaviour From(const PlatformFile& file);
};

} // namespace platform
