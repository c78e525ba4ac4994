#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include "platform/backend/DependencyStatus.h"
#include "platform/common/PlatformFile.h"

namespace platform {

// How the local backend stand-in behaves: the "backend" section of the platform file given
// with --platform (format in platform/README.md). Every part left out keeps the value of a
// healthy backend that answers quickly and serves no values of its own.
struct BackendBehaviour {
    enum class FetchOutcome { Success, Pending, Throttled, Error };

    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double latencySeconds = 0.3;
    FetchOutcome fetchOutcome = FetchOutcome::Success;
    double throttleSeconds = 3600.0;
    // The server's values by key, as text, in file order.
    std::vector<std::pair<std::string, std::string>> serverValues;
    // Where the services keep their side (the analytics the server took, and the like), which
    // outlives the player's data; read against the platform file's folder.
    std::filesystem::path serverFolder;

    // The file's "backend" section; any part of the wrong form is logged and keeps its default.
    // Without a "serverFolder" the services' side is defaultServerFolder, or "server" in userDir
    // when that is empty.
    static BackendBehaviour From(const PlatformFile& file, const std::filesystem::path& userDir = {},
                                 const std::filesystem::path& defaultServerFolder = {});
    // From the platform file at the path; an empty path gives the defaults.
    static BackendBehaviour Load(const std::filesystem::path& platformFile);
    // From the whole platform file's JSON (the "backend" member is read).
    static BackendBehaviour FromPlatformJson(const nlohmann::ordered_json& platform);
};

} // namespace platform
