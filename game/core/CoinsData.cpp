/*
 * Moves the coin tallies between the struct and JSON through one table of keys and member
 * pointers. Stored and cloud output are the same, since to_json reuses ToDictionary, but reading
 * differs: the constructor zeroes what it cannot read, while from_json leaves that to JsonField.
 */
#include "game/core/CoinsData.h"
#include <nlohmann/json.hpp>
#include <array>
#include <string_view>
#include <utility>
#include "game/core/JsonField.h"

namespace PTQ {

namespace {
using Tally = int CoinsData::*;
// The table order is the output order. A new tally needs an entry here and a larger array size, or
// it is neither written nor read.
constexpr std::array<std::pair<std::string_view, Tally>, 14> tallies{{
    {"bundlePack", &CoinsData::bundlePack},
    {"coinsPack", &CoinsData::coinsPack},
    {"rewardedAd", &CoinsData::rewardedAd},
    {"bonusGift", &CoinsData::bonusGift},
    {"scratchCard2X", &CoinsData::scratchCard2X},
    {"scratchCard", &CoinsData::scratchCard},
    {"dailyReward", &CoinsData::dailyReward},
    {"levelReward", &CoinsData::levelReward},
    {"extraWords", &CoinsData::extraWords},
    {"coinsSpentHint", &CoinsData::coinsSpentHint},
    {"coinsSpentBullseye", &CoinsData::coinsSpentBullseye},
    {"coinsSpentFireworks", &CoinsData::coinsSpentFireworks},
    {"mysteryGift", &CoinsData::mysteryGift},
    {"regularMultiplierGift", &CoinsData::regularMultiplierGift},
}};
} // namespace

CoinsData::CoinsData(const nlohmann::json& node) {
    for (const auto& [name, tally] : tallies) {
        // The tests run left to right: the key must be known to exist before it is indexed,
        // because a const JSON object may not be indexed by a missing key. Any failed step resets
        // the tally to 0.
        if (!node.is_object() || !node.contains(name) || !JsonField::ReadInteger(node[std::string(name)], this->*tally)) {
            this->*tally = 0;
        }
    }
}

nlohmann::ordered_json CoinsData::ToDictionary() const {
    nlohmann::ordered_json dictionary = nlohmann::ordered_json::object();
    for (const auto& [name, tally] : tallies) {
        dictionary[std::string(name)] = this->*tally;
    }
    return dictionary;
}

void to_json(nlohmann::ordered_json& json, const CoinsData& data) {
    json = data.ToDictionary();
}

void from_json(const nlohmann::json& json, CoinsData& data) {
    for (const auto& [name, tally] : tallies) {
        JsonField::Read(json, name, data.*tally);
    }
}

} // namespace PTQ
