#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace PTQ {

// The authored timing of the splash (data/config/splash.json): how long the logo stays before
// the game scene loads, and the page and time limit of its one connectivity probe.
struct SplashSettings {
    static constexpr std::string_view kDefaultProbeUrl = "https://clients3.google.com/generate_204";

    float sceneLoadDelay = 3.0f;
    std::string probeUrl = std::string(kDefaultProbeUrl);
    float probeTimeoutSeconds = 10.0f;

    // A file that is missing or does not parse gives the defaults above (logged); a member that
    // is absent, of the wrong type or out of range keeps its default.
    static SplashSettings Load(const std::filesystem::path& file);
};

} // namespace PTQ
