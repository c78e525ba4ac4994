#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace PTQ {

// One store item: the game's item id and the store's product ids.
struct StoreItemIDData {
    std::string storeItemName;
    std::string itemID;
    std::string androidIAPID;
    std::string iosIAPID;
    bool consumable = false;

    const std::string& GetIAPID() const { return androidIAPID; }
};

void to_json(nlohmann::ordered_json& json, const StoreItemIDData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, StoreItemIDData& data);

} // namespace PTQ
