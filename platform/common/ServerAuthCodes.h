#pragma once
#include <filesystem>
#include <string>
#include "platform/common/JsonStateFile.h"

namespace platform {

// The server authorization codes the games service hands its players and the backend takes
// for a sign-in: each names its player, is taken once and expires kLifetimeSeconds after it was
// issued, by the calendar. Kept in the server folder, so the games service and the backend of
// every device on that folder check the same codes. A code is a credential: it is never logged.
class ServerAuthCodes {
public:
    static constexpr int kLifetimeSeconds = 300;

    struct Taken {
        // The player the code was issued to; empty when it is refused.
        std::string player;
        // Why it is refused.
        std::string error;
        bool Valid() const { return error.empty(); }
    };

    // An empty folder keeps the codes in memory for the run.
    explicit ServerAuthCodes(const std::filesystem::path& serverFolder);

    // A fresh code for the player; empty when it could not be kept.
    std::string Issue(const std::string& player);
    // Takes the code: an empty, unknown, used or expired one is refused.
    Taken Take(const std::string& code);

private:
    JsonStateFile file;
};

} // namespace platform
