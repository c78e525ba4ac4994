#include "platform/backend/BackendBehaviour.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

void Warn(const std::string& what) {
    engine::Log::Warning("[LocalBackend] platform file: " + what + "; the default is kept");
}

void ReadSeconds(const nlohmann::ordered_json& section, const char* name, double& seconds) {
    if (!section.contains(name)) {
        return;
    }
    const nlohmann::ordered_json& value = section[name];
    if (!value.is_number() || value.get<double>() < 0.0) {
        Warn(std::string("\"") + name + "\" must be a number of seconds, 0 or more");
        return;
    }
    seconds = value.get<double>();
}

void ReadDependencyStatus(const nlohmann::ordered_json& section, BackendBehaviour& behaviour) {
    if (!section.contains("dependencyStatus")) {
        return;
    }
    const nlohmann::ordered_json& value = section["dependencyStatus"];
    const auto status = value.is_string() ? ParseDependencyStatus(value.get<std::string>()) : std::nullopt;
    if (!status) {
        Warn("\"dependencyStatus\" is not a status name such as \"Available\" or \"UnavailableMissing\"");
        return;
    }
    behaviour.dependencyStatus = *status;
}

void ReadRemoteConfig(const nlohmann::ordered_json& section, BackendBehaviour& behaviour) {
    if (section.contains("fetch")) {
        const nlohmann::ordered_json& fetch = section["fetch"];
        const std::string name = fetch.is_string() ? fetch.get<std::string>() : std::string();
        if (name == "success") {
            behaviour.fetchOutcome = BackendBehaviour::FetchOutcome::Success;
        } else if (name == "pending") {
            behaviour.fetchOutcome = BackendBehaviour::FetchOutcome::Pending;
        } else if (name == "throttled") {
            behaviour.fetchOutcome = BackendBehaviour::FetchOutcome::Throttled;
        } else if (name == "error") {
            behaviour.fetchOutcome = BackendBehaviour::FetchOutcome::Error;
        } else {
            Warn("\"remoteConfig.fetch\" must be \"success\", \"pending\", \"throttled\" or \"error\"");
        }
    }
    ReadSeconds(section, "throttleSeconds", behaviour.throttleSeconds);
    if (!section.contains("values")) {
        return;
    }
    const nlohmann::ordered_json& values = section["values"];
    if (!values.is_object()) {
        Warn("\"remoteConfig.values\" must be an object of key and value");
        return;
    }
    // Texts are served as they are; numbers, flags and records as their JSON text.
    for (const auto& [key, value] : values.items()) {
        behaviour.serverValues.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
}

} // namespace

BackendBehaviour BackendBehaviour::FromPlatformJson(const nlohmann::ordered_json& platform) {
    BackendBehaviour behaviour;
    if (!platform.is_object() || !platform.contains("backend")) {
        return behaviour;
    }
    const nlohmann::ordered_json& section = platform["backend"];
    if (!section.is_object()) {
        Warn("\"backend\" must be an object");
        return behaviour;
    }
    ReadDependencyStatus(section, behaviour);
    ReadSeconds(section, "latencySeconds", behaviour.latencySeconds);
    if (section.contains("remoteConfig")) {
        if (section["remoteConfig"].is_object()) {
            ReadRemoteConfig(section["remoteConfig"], behaviour);
        } else {
            Warn("\"remoteConfig\" must be an object");
        }
    }
    return behaviour;
}

BackendBehaviour BackendBehaviour::Load(const std::filesystem::path& platformFile) {
    if (platformFile.empty()) {
        return {};
    }
    std::ifstream input(platformFile);
    if (!input) {
        engine::Log::Error("[LocalBackend] cannot read the platform file " + platformFile.string() +
                           "; the backend behaves as a healthy one");
        return {};
    }
    nlohmann::ordered_json platform;
    try {
        platform = engine::JsonText::ParseOrdered(input);
    } catch (const nlohmann::json::parse_error& error) {
        engine::Log::Error("[LocalBackend] the platform file " + platformFile.string() + " is not valid JSON (" +
                           error.what() + "); the backend behaves as a healthy one");
        return {};
    }
    return FromPlatformJson(platform);
}

} // namespace platform
