/*
 * Picks a coin sprite by amount and converts the sprite table to and from JSON, set by set. List
 * order matters, because the lookup stops at the first match.
 */
#include "game/core/CoinIconsData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

std::string CoinIconsData::GetCoinIcon(int amount) const {
    for (const CoinIconsSet& set : coinIcons) {
        // The size test guards both index reads, so a set with fewer than two bounds never
        // matches. With ranges 0 to 100 and 100 to 500, an amount of 100 takes the first set.
        if (set.coinsRange.size() >= 2 && set.coinsRange[0] <= amount && amount <= set.coinsRange[1]) {
            return set.coinSprite;
        }
    }
    return coinIcons.empty() ? std::string() : coinIcons.front().coinSprite;
}

void to_json(nlohmann::ordered_json& json, const CoinIconsData::CoinIconsSet& data) {
    json = nlohmann::ordered_json::object();
    json["coinsRange"] = data.coinsRange;
    json["coinSprite"] = data.coinSprite;
}

void from_json(const nlohmann::json& json, CoinIconsData::CoinIconsSet& data) {
    JsonField::Read(json, "coinsRange", data.coinsRange);
    JsonField::Read(json, "coinSprite", data.coinSprite);
}

void to_json(nlohmann::ordered_json& json, const CoinIconsData& data) {
    json = nlohmann::ordered_json::object();
    json["coinIcons"] = data.coinIcons;
}

void from_json(const nlohmann::json& json, CoinIconsData& data) {
    JsonField::Read(json, "coinIcons", data.coinIcons);
}

} // namespace PTQ
