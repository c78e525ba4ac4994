/*
 * Reads a challenge entry from JSON; the power play text is stored unchecked, so unknown kinds
 * pass through.
 */
#include "game/core/ChallengeLevel.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void from_json(const nlohmann::json& json, ChallengeLevel& level) {
    JsonField::Read(json, "challengeID", level.challengeID);
    JsonField::Read(json, "powerPlay", level.powerPlay);
    JsonField::Read(json, "levelNumber", level.levelNumber);
}

} // namespace PTQ
