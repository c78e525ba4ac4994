#include "game/core/InterstitialData.h"
#include <nlohmann/json.hpp>

namespace PTQ {

namespace {

void ReadSwitch(const nlohmann::json& json, const char* key, bool& value) {
    const auto found = json.find(key);
    if (found != json.end() && found->is_boolean()) {
        value = found->get<bool>();
    }
}

} // namespace

void to_json(nlohmann::json& json, const InterstitialData& data) {
    json = nlohmann::json{
        {"regularGameplayEndscreen", data.regularGameplayEndscreen},
        {"regularGameplayBack", data.regularGameplayBack},
        {"replayEndscreen", data.replayEndscreen},
        {"replayBack", data.replayBack},
        {"challengeEndscreen", data.challengeEndscreen},
        {"challengeQuit", data.challengeQuit},
        {"chapterSelectScreen", data.chapterSelectScreen},
    };
}

void from_json(const nlohmann::json& json, InterstitialData& data) {
    if (!json.is_object()) {
        return;
    }
    ReadSwitch(json, "regularGameplayEndscreen", data.regularGameplayEndscreen);
    ReadSwitch(json, "regularGameplayBack", data.regularGameplayBack);
    ReadSwitch(json, "replayEndscreen", data.replayEndscreen);
    ReadSwitch(json, "replayBack", data.replayBack);
    ReadSwitch(json, "challengeEndscreen", data.challengeEndscreen);
    ReadSwitch(json, "challengeQuit", data.challengeQuit);
    ReadSwitch(json, "chapterSelectScreen", data.chapterSelectScreen);
}

} // namespace PTQ
