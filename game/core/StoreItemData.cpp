/*
 * Works out an offer's price before discount and the goods it grants, and converts the offer to
 * and from JSON. The run-time price is left out in both directions, so reading leaves it as it
 * was.
 */
#include "game/core/StoreItemData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

float StoreItemData::GetStrikedPrice(float actualPrice) const {
    if (offerPercentage <= 0.0f || offerPercentage >= 100.0f) {
        return 0.0f;
    }
    // The actual price is what remains after the discount: 7.5 at 25 % gives 7.5 * 100 / 75 = 10.
    // The guard above keeps the divisor positive.
    return actualPrice * 100.0f / (100.0f - offerPercentage);
}

std::vector<engine::OrderedMap<std::string, int>> StoreItemData::GeneratePurchaseData() const {
    engine::OrderedMap<std::string, int> grants;
    for (const ItemCountData& powerup : powerups) {
        grants.Set(powerup.id, powerup.count);
    }
    // Offers without coins get no "coin" entry at all, rather than one of zero.
    if (coins > 0) {
        grants.Set("coin", coins);
    }
    // The list always holds exactly one map, even an empty one when the offer grants nothing.
    return {grants};
}

void to_json(nlohmann::ordered_json& json, const StoreItemData& data) {
    json = nlohmann::ordered_json::object();
    json["itemID"] = data.itemID;
    json["coins"] = data.coins;
    json["powerups"] = data.powerups;
    json["title"] = data.title;
    json["tag"] = data.tag;
    json["offerPercentage"] = data.offerPercentage;
    json["itemType"] = data.itemType;
    json["isSelected"] = data.isSelected;
    json["isInsufficient"] = data.isInsufficient;
    json["productPrice"] = data.productPrice;
    json["meta"] = data.meta;
}

void from_json(const nlohmann::json& json, StoreItemData& data) {
    JsonField::Read(json, "itemID", data.itemID);
    JsonField::Read(json, "coins", data.coins);
    JsonField::Read(json, "powerups", data.powerups);
    JsonField::Read(json, "title", data.title);
    JsonField::Read(json, "tag", data.tag);
    JsonField::Read(json, "offerPercentage", data.offerPercentage);
    JsonField::Read(json, "itemType", data.itemType);
    JsonField::Read(json, "isSelected", data.isSelected);
    JsonField::Read(json, "isInsufficient", data.isInsufficient);
    JsonField::Read(json, "productPrice", data.productPrice);
    JsonField::Read(json, "meta", data.meta);
}

} // namespace PTQ
