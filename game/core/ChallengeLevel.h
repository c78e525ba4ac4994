#pragma once
#include <string>
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// One challenge of "challenge_trigger_levels": the regular level whose first completion offers
// it and the power play it comes with. Its place in the list is the challenge level it plays.
struct ChallengeLevel {
    std::string challengeID;
    // "none", "coins" or "exp"; left empty when the remote text has none.
    std::string powerPlay;
    int levelNumber = 0;

    // A missing or unknown kind still offers a power play, of the experience kind.
    bool HasPowerPlay() const { return powerPlay != "none"; }
    bool IsCoinPowerPlay() const { return powerPlay == "coins"; }
    bool IsExpPowerPlay() const { return powerPlay == "exp"; }
};

// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, ChallengeLevel& level);

} // namespace PTQ
