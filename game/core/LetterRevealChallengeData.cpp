/*
 * Stores the challenge settings as a JSON object and loads them back. Each member is read on its
 * own, so one bad value costs only its own field and the others still load.
 */
#include "game/core/LetterRevealChallengeData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const LetterRevealChallengeData& data) {
    json = nlohmann::ordered_json::object();
    json["shouldEnable"] = data.shouldEnable;
    json["countPerLevel"] = data.countPerLevel;
    json["incorrectWordNum"] = data.incorrectWordNum;
}

void from_json(const nlohmann::json& json, LetterRevealChallengeData& data) {
    JsonField::Read(json, "shouldEnable", data.shouldEnable);
    JsonField::Read(json, "countPerLevel", data.countPerLevel);
    JsonField::Read(json, "incorrectWordNum", data.incorrectWordNum);
}

} // namespace PTQ
