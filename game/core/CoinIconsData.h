#pragma once
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// Authored coin pictures by amount: the store cards show a bigger pile for a bigger pack.
struct CoinIconsData {
    struct CoinIconsSet {
        // Lowest and highest amount, both included.
        std::vector<int> coinsRange;
        std::string coinSprite;
    };

    std::vector<CoinIconsSet> coinIcons;

    // The sprite of the first set whose range holds the amount; the first set's when none does,
    // and empty text when there are no sets.
    std::string GetCoinIcon(int amount) const;
};

void to_json(nlohmann::ordered_json& json, const CoinIconsData::CoinIconsSet& data);
void from_json(const nlohmann::json& json, CoinIconsData::CoinIconsSet& data);
void to_json(nlohmann::ordered_json& json, const CoinIconsData& data);
void from_json(const nlohmann::json& json, CoinIconsData& data);

} // namespace PTQ
