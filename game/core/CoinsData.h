#pragma once
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// Lifetime tally of coins earned by source and spent per powerup, kept in the settings store
// and mirrored in the cloud record.
struct CoinsData {
    int bundlePack = 0;
    int coinsPack = 0;
    int rewardedAd = 0;
    int bonusGift = 0;
    int scratchCard2X = 0;
    int scratchCard = 0;
    int dailyReward = 0;
    int levelReward = 0;
    int extraWords = 0;
    int coinsSpentHint = 0;
    int coinsSpentBullseye = 0;
    int coinsSpentFireworks = 0;
    int mysteryGift = 0;
    int regularMultiplierGift = 0;

    CoinsData() = default;
    // From the cloud form: a member that is absent or not a plain JSON integer reads 0.
    explicit CoinsData(const nlohmann::json& node);

    // The cloud form: the fourteen tallies by name, in declaration order.
    nlohmann::ordered_json ToDictionary() const;

    bool operator==(const CoinsData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const CoinsData& data);
void from_json(const nlohmann::json& json, CoinsData& data);

} // namespace PTQ
