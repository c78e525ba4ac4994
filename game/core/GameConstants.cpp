#include "game/core/GameConstants.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "game/core/Debugger.h"
#include "game/core/GameEvents.h"

namespace PTQ {

namespace {

// A text of data/config/app.json; empty, with an error logged, when the file or key is missing.
std::string AppConfigText(const char* key) {
    const char* dataDir = std::getenv("GLYPHSTEAD_DATA_DIR");
    const std::filesystem::path path = std::filesystem::path(dataDir != nullptr ? dataDir : "data") / "config" / "app.json";
    std::ifstream file(path);
    const nlohmann::json config = nlohmann::json::parse(file, nullptr, false);
    if (!config.is_object() || !config.contains(key) || !config[key].is_string()) {
        Debugger::Log(fmt::format("[GameConstants] {} has no text \"{}\"", path.string(), key));
        return {};
    }
    return config[key].get<std::string>();
}

} // namespace

GameConstants::ChallengeModeFlag& GameConstants::ChallengeModeFlag::operator=(bool value) {
    on = value;
    Debugger::Log(std::string("[ChallengeMode]:") + (value ? "True" : "False"));
    return *this;
}

std::string GameConstants::supportEmail() {
    return AppConfigText("supportEmail");
}

std::string GameConstants::GetRateUsURL() {
    return fmt::format(fmt::runtime(rateURL), AppConfigText("packageId"));
}

bool GameConstants::HasInternet() {
    if (!IsInternetConnected) {
        GameEvents::ShowNoInternetPopup();
    }
    return IsInternetConnected;
}

} // namespace PTQ
