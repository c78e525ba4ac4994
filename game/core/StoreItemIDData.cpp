/*
 * Writes a store item to ordered JSON and reads it back under the same key names, so a key renamed
 * in one function must be renamed in the other.
 */
#include "game/core/StoreItemIDData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void to_json(nlohmann::ordered_json& json, const StoreItemIDData& data) {
    // Starting from an empty object discards whatever the caller's value held before.
    json = nlohmann::ordered_json::object();
    json["storeItemName"] = data.storeItemName;
    json["itemID"] = data.itemID;
    json["androidIAPID"] = data.androidIAPID;
    json["iosIAPID"] = data.iosIAPID;
    json["consumable"] = data.consumable;
}

void from_json(const nlohmann::json& json, StoreItemIDData& data) {
    JsonField::Read(json, "storeItemName", data.storeItemName);
    JsonField::Read(json, "itemID", data.itemID);
    JsonField::Read(json, "androidIAPID", data.androidIAPID);
    JsonField::Read(json, "iosIAPID", data.iosIAPID);
    JsonField::Read(json, "consumable", data.consumable);
}

} // namespace PTQ
