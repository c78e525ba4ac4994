/*
 * Converts the ad placement switches to and from JSON, one boolean per place.
 */
#include "game/core/InterstitialData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::json& json, const InterstitialData& data) {
    // Each inner pair begins with a string, so the library builds an object and not an array.
    // Plain nlohmann::json sorts its keys, so challengeEndscreen is written first whatever the
    // order here.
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

// Given {"replayBack": true} and a fresh record, only replayBack turns on and the other switches
// stay false.
void from_json(const nlohmann::json& json, InterstitialData& data) {
    JsonField::Read(json, "regularGameplayEndscreen", data.regularGameplayEndscreen);
    JsonField::Read(json, "regularGameplayBack", data.regularGameplayBack);
    JsonField::Read(json, "replayEndscreen", data.replayEndscreen);
    JsonField::Read(json, "replayBack", data.replayBack);
    JsonField::Read(json, "challengeEndscreen", data.challengeEndscreen);
    JsonField::Read(json, "challengeQuit", data.challengeQuit);
    JsonField::Read(json, "chapterSelectScreen", data.chapterSelectScreen);
}

} // namespace PTQ
