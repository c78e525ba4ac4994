#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>
#include "game/core/StoreItemData.h"

namespace PTQ {

// The store catalogue, from the remote key "store_data".
struct StoreData {
    std::vector<StoreItemData> itemsList;

    // The offers of the not-enough-coins popup, in catalogue order.
    std::vector<StoreItemData> GetInsufficientItems() const;
};

void to_json(nlohmann::ordered_json& json, const StoreData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, StoreData& data);

} // namespace PTQ
