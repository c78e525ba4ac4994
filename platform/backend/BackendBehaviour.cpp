/*
 * Builds the local backend's settings from the "backend" section of the platform file. A
 * default-made struct is filled part by part: dependency status, server folder, latency, then the
 * nested "remoteConfig" section with its fetch outcome and served values. A part that is missing
 * leaves its default standing.
 */
#include "platform/backend/BackendBehaviour.h"

namespace platform {

namespace {

void ReadDependencyStatus(const PlatformSection& section, BackendBehaviour& behaviour) {
    const nlohmann::ordered_json* value = section.Member("dependencyStatus");
    if (value == nullptr) {
        return;
    }
    // A value that is not a text and a name that is not known both end as nullopt, so one warning
    // covers the two.
    const auto status = value->is_string() ? ParseDependencyStatus(value->get<std::string>()) : std::nullopt;
    if (!status) {
        section.Warn("dependencyStatus", "a status name such as \"Available\" or \"UnavailableMissing\"");
        return;
    }
    behaviour.dependencyStatus = *status;
}

void ReadRemoteConfig(const PlatformSection& section, BackendBehaviour& behaviour) {
    using Outcome = BackendBehaviour::FetchOutcome;
    section.ReadChoice("fetch",
                       {{"success", Outcome::Success},
                        {"pending", Outcome::Pending},
                        {"throttled", Outcome::Throttled},
                        {"error", Outcome::Error}},
                       behaviour.fetchOutcome);
    section.ReadSeconds("throttleSeconds", behaviour.throttleSeconds);
    const PlatformSection values = section.Section("values");
    if (values.Object() == nullptr) {
        return;
    }
    // Texts are served as they are; numbers, flags and records as their JSON text.
    for (const auto& [key, value] : values.Object()->items()) {
        // Dumping a text would wrap it in quotes, so texts are taken directly; true becomes "true"
        // and 3 becomes "3".
        behaviour.serverValues.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
}

} // namespace

BackendBehaviour BackendBehaviour::From(const PlatformFile& file, const std::filesystem::path& userDir,
                                        const std::filesystem::path& defaultServerFolder) {
    BackendBehaviour behaviour;
    behaviour.serverFolder = defaultServerFolder.empty() ? userDir / "server" : defaultServerFolder;
    const PlatformSection section = file.Section("backend", "[LocalBackend]");
    ReadDependencyStatus(section, behaviour);
    std::string named;
    section.ReadNonEmptyText("serverFolder", named);
    if (!named.empty()) {
        const std::filesystem::path given(named);
        // A relative name follows the platform file, not the working directory: "srv" in a file
        // under /cfg gives /cfg/srv.
        behaviour.serverFolder = given.is_absolute() ? given : file.Folder() / given;
    }
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    ReadRemoteConfig(section.Section("remoteConfig"), behaviour);
    return behaviour;
}

// Passes no folders on, so unless the file names a "serverFolder" the result is the relative path
// "server".
BackendBehaviour BackendBehaviour::Load(const std::filesystem::path& platformFile) {
    return From(PlatformFile::Load(platformFile));
}

BackendBehaviour BackendBehaviour::FromPlatformJson(const nlohmann::ordered_json& platform) {
    return From(PlatformFile(platform));
}

} // namespace platform
