#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>

namespace PTQ {

// An item id ("coin", "hint", "bullseye", "fireworks" or a store item) and how many.
struct ItemCountData {
    std::string id;
    int count = 0;

    ItemCountData() = default;
    ItemCountData(std::string id, int count) : id(std::move(id)), count(count) {}
};

void to_json(nlohmann::ordered_json& json, const ItemCountData& data);
// Members by their field names; absent ones keep the defaults, mistyped ones too (logged).
void from_json(const nlohmann::json& json, ItemCountData& data);

} // namespace PTQ
