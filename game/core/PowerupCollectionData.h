#pragma once
#include <string_view>
#include <nlohmann/json_fwd.hpp>
#include "game/core/PowerupCountData.h"

namespace PTQ {

// Lifetime tally of powerups collected, per source.
struct PowerupCollectionData {
    PowerupCountData hintCollectedFromBundle;
    // Raised with every hint bought as well (the hint total).
    int hintCollectedFromDailyReward = 0;
    PowerupCountData bullseyeCollectedFromBundle;
    int bullseyeCollectedFromDailyReward = 0;
    int bullseyeRewardedGameplay = 0;
    PowerupCountData fireworksCollectedFromBundle;
    int fireworksCollectedFromDailyReward = 0;
    int fireworksRewardedGameplay = 0;

    void AddHintFromBundle(std::string_view id, int addCount);
    // Bullseyes and fireworks from store items are not tallied per item.
    void AddBullseyeFromBundle(std::string_view id, int addCount);
    void AddFireworksFromBundle(std::string_view id, int addCount);

    bool operator==(const PowerupCollectionData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PowerupCollectionData& data);
void from_json(const nlohmann::json& json, PowerupCollectionData& data);

} // namespace PTQ
