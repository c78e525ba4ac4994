/*
 * Turns the "ads" section of the platform file into an AdsBehaviour. It starts from the struct's
 * defaults and passes each field to a reader to overwrite, so a setting left out keeps its
 * default.
 */
#include "platform/ads/AdsBehaviour.h"
#include <nlohmann/json.hpp>

namespace platform {

AdsBehaviour AdsBehaviour::From(const PlatformFile& file) {
    AdsBehaviour behaviour;
    const PlatformSection section = file.Section("ads", "[LocalAds]");
    section.ReadChoice("start", {{"ok", Start::Ok}, {"fail", Start::Fail}, {"silent", Start::Silent}}, behaviour.start);
    section.ReadChoice("rewarded",
                       {{"grant", Rewarded::Grant},
                        {"close", Rewarded::Close},
                        {"fail", Rewarded::Fail},
                        {"silent", Rewarded::Silent},
                        {"displayFail", Rewarded::DisplayFail}},
                       behaviour.rewarded);
    section.ReadChoice("interstitial",
                       {{"shown", Interstitial::Shown},
                        {"failed", Interstitial::Failed},
                        {"silent", Interstitial::Silent},
                        {"displayFail", Interstitial::DisplayFail}},
                       behaviour.interstitial);
    section.ReadSeconds("latencySeconds", behaviour.latencySeconds);
    section.ReadSeconds("loadSeconds", behaviour.loadSeconds);
    if (const nlohmann::ordered_json* code = section.Member("errorCode")) {
        // A fraction, a string or even 509.0 is not an integer to the JSON library. Such a value
        // gets a warning and the default code stays.
        if (code->is_number_integer()) {
            behaviour.errorCode = code->get<int>();
        } else {
            section.Warn("errorCode", "a whole number");
        }
    }
    return behaviour;
}

} // namespace platform
