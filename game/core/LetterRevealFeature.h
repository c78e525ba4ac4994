#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>
#include "game/core/LetterRevealChallengeData.h"
#include "game/core/LetterRevealTagData.h"

namespace PTQ {

// The letter-reveal aid, from "letter_reveal_feature".
struct LetterRevealFeature {
    int unlockLevel = 1;
    int countPerLevel = 2;
    int incorrectWordNum = 3;
    std::vector<LetterRevealTagData> tagData;
    // Absent from a configuration that does not offer the aid in challenges.
    std::optional<LetterRevealChallengeData> challengeData;
};

void to_json(nlohmann::ordered_json& json, const LetterRevealFeature& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, LetterRevealFeature& data);

} // namespace PTQ
