/*
 * Reads the challenge settings and finds which entry a regular level triggers. The position
 * IndexOf returns matters, since it is also the challenge level to play.
 */
#include "game/core/ChallengeTriggerData.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

std::optional<std::size_t> ChallengeTriggerData::IndexOf(int levelNumber) const {
    // The search runs from the front: with level numbers 5, 9, 5, asking for 5 gives index 0, for
    // 9 gives 1, and for 7 nothing.
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [levelNumber](const ChallengeLevel& level) { return level.levelNumber == levelNumber; });
    if (found == levels.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - levels.begin());
}

void from_json(const nlohmann::json& json, ChallengeTriggerData& data) {
    JsonField::Read(json, "levels", data.levels);
    JsonField::Read(json, "levelTime", data.levelTime);
    JsonField::Read(json, "extraTime", data.extraTime);
    JsonField::Read(json, "maxContinue", data.maxContinue);
    JsonField::Read(json, "multiplierButton", data.multiplierButton);
    JsonField::Read(json, "rewardMultiplier", data.rewardMultiplier);
}

} // namespace PTQ
