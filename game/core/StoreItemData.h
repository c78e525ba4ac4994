#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>
#include "engine/core/OrderedMap.h"
#include "game/core/ItemCountData.h"

namespace PTQ {

// One offer of the store catalogue.
struct StoreItemData {
    std::string itemID;
    int coins = 0;
    std::vector<ItemCountData> powerups;
    std::string title;
    std::string tag;
    float offerPercentage = 0.0f;
    std::string itemType;
    bool isSelected = false;
    bool isInsufficient = false;
    // Filled at run time from the store; not part of the JSON form.
    double price = 0.0;
    float productPrice = 0.0f;
    std::string meta;

    // The price before the discount; 0 when there is no discount to show (0 % or less, or 100 %
    // or more, where no price before it exists).
    float GetStrikedPrice(float actualPrice) const;
    // What the purchase-success popup grants: each powerup id with its count, then "coin".
    std::vector<engine::OrderedMap<std::string, int>> GeneratePurchaseData() const;
};

void to_json(nlohmann::ordered_json& json, const StoreItemData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, StoreItemData& data);

} // namespace PTQ
