#pragma once
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// Where interstitial ads may be shown, from the remote key "interstitial_placement_data".
// A switch missing from the remote text stays off.
struct InterstitialData {
    bool regularGameplayEndscreen = false;
    bool regularGameplayBack = false;
    bool replayEndscreen = false;
    bool replayBack = false;
    bool challengeEndscreen = false;
    bool challengeQuit = false;
    bool chapterSelectScreen = false;
};

void to_json(nlohmann::json& json, const InterstitialData& data);
// Reads the switches present as booleans; anything else keeps the record's value (logged).
void from_json(const nlohmann::json& json, InterstitialData& data);

} // namespace PTQ
