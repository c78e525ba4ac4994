#pragma once
#include <string>
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local games service behaves: the "games" section of the platform file (format in
// platform/README.md). Left out, it signs in whoever asks, quickly, and hands out a code.
struct GamesBehaviour {
    enum class SignIn { Success, Failure, Silence };

    SignIn signIn = SignIn::Success;
    // The server authorization code handed to a signed-in player; empty: the service gives none.
    std::string serverAuthCode = "local-server-auth-code";
    double latencySeconds = 0.3;

    static GamesBehaviour From(const PlatformFile& file);
};

} // namespace platform
