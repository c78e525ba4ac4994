/*
 * Filters the store catalogue and converts it to and from JSON, leaving the form of each offer to
 * the item's own converters.
 */
#include "game/core/StoreData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

std::vector<StoreItemData> StoreData::GetInsufficientItems() const {
    std::vector<StoreItemData> items;
    for (const StoreItemData& item : itemsList) {
        if (item.isInsufficient) {
            // Copies the offer, so changing the result leaves the catalogue untouched.
            items.push_back(item);
        }
    }
    return items;
}

void to_json(nlohmann::ordered_json& json, const StoreData& data) {
    json = nlohmann::ordered_json::object();
    json["itemsList"] = data.itemsList;
}

void from_json(const nlohmann::json& json, StoreData& data) {
    JsonField::Read(json, "itemsList", data.itemsList);
}

} // namespace PTQ
