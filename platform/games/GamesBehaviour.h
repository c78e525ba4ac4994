#pragma once
#include <filesystem>
#include <string>
#include "platform/common/CallOutcome.h"
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local games service behaves: the "games" section of the platform file (format in
// platform/README.md). Left out, the device's player "player" signs in, gets codes and unlocks
// achievements, quickly.
struct GamesBehaviour {
    static constexpr const char* kDefaultPlayer = "player";

    // The games account signed in on this device; empty: none, and a sign-in is cancelled.
    std::string player = kDefaultPlayer;
    CallOutcome authenticate = CallOutcome::Healthy("the games service did not sign the player in");
    CallOutcome code = CallOutcome::Healthy("the games service gave no server authorization code");
    CallOutcome unlock = CallOutcome::Healthy("the games service refused the unlock");
    double latencySeconds = 0.3;
    // The service's side, with its players and the codes it issued; empty: in memory.
    std::filesystem::path serverFolder;

    static GamesBehaviour From(const PlatformFile& file, const std::filesystem::path& serverFolder = {});
};

} // namespace platform
