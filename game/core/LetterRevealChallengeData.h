#pragma once
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// The letter-reveal aid in challenge levels.
struct LetterRevealChallengeData {
    bool shouldEnable = true;
    int countPerLevel = 2;
    int incorrectWordNum = 3;
};

void to_json(nlohmann::ordered_json& json, const LetterRevealChallengeData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, LetterRevealChallengeData& data);

} // namespace PTQ
