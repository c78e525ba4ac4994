/*
 * Draws a random whole number between two configured ends, which may come in either order, and
 * converts those ends to and from JSON.
 */
#include "game/core/ScratchCardRewards.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <limits>
#include "engine/core/Random.h"
#include "game/core/JsonField.h"

namespace PTQ {

int ScratchCardRewards::DrawReward() const {
    const int low = std::min(minNum, maxNum);
    const int high = std::max(minNum, maxNum);
    if (high == std::numeric_limits<int>::max()) {
        return engine::Random::Range(low, high);
    }
    // The upper bound is passed one past the end: 5 and 10 become Range(5, 11). At the largest
    // int, high + 1 would overflow, hence the branch above.
    return engine::Random::Range(low, high + 1);
}

void to_json(nlohmann::ordered_json& json, const ScratchCardRewards& data) {
    json = nlohmann::ordered_json::object();
    json["minNum"] = data.minNum;
    json["maxNum"] = data.maxNum;
}

void from_json(const nlohmann::json& json, ScratchCardRewards& data) {
    JsonField::Read(json, "minNum", data.minNum);
    JsonField::Read(json, "maxNum", data.maxNum);
}

} // namespace PTQ
