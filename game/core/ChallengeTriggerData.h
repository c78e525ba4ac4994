#pragma once
#include <cstddef>
#include <optional>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "game/core/ChallengeLevel.h"

namespace PTQ {

// Which regular levels offer a timed challenge and how it runs, from the remote key
// "challenge_trigger_levels".
struct ChallengeTriggerData {
    std::vector<ChallengeLevel> levels;
    // Seconds on the clock at the start, and added by each continue.
    int levelTime = 0;
    int extraTime = 0;
    // Continues offered per attempt.
    int maxContinue = 0;
    // The end page's coin multiplier offer.
    bool multiplierButton = true;
    int rewardMultiplier = 2;

    // The first entry offered by that level; a later entry for the same level never plays.
    std::optional<std::size_t> IndexOf(int levelNumber) const;
};

// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, ChallengeTriggerData& data);

} // namespace PTQ
