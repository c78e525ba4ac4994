#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>
#include "game/core/StoreItemIDData.h"

namespace PTQ {

// The authored map between item ids and store product ids.
struct StoreItemIDCollection {
    std::vector<StoreItemIDData> itemsList;

    // The authored map of a config file; a file that cannot be read gives an empty map (logged).
    static StoreItemIDCollection Load(const std::filesystem::path& file);

    // Each looks at the first matching entry; the three getters give empty text when none matches.
    bool IsIAPAdded(std::string_view itemID) const;
    std::string GetIAPIDFromItemID(std::string_view itemID) const;
    std::string GetItemIDFromIAPID(std::string_view iapID) const;
    std::string GetItemNameFromIAPID(std::string_view iapID) const;
    // The entry of that item id, for the store screen to name it.
    StoreItemIDData* FindByItemID(std::string_view itemID);
};

void to_json(nlohmann::ordered_json& json, const StoreItemIDCollection& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, StoreItemIDCollection& data);

} // namespace PTQ
