#pragma once
#include <filesystem>
#include <string>

namespace PTQ {

// The legal pages the consent popup and the settings screen link to (data/config/online.json).
struct SettingsLinks {
    std::string privacyPolicyUrl = "https://ptqgames.com/privacy";
    std::string termsOfServicesUrl = "https://ptqgames.com/terms";

    // A file that is missing or does not parse gives the defaults above (logged); a member that
    // is absent, not a text or not an https address keeps its default.
    static SettingsLinks Load(const std::filesystem::path& file);
};

} // namespace PTQ
