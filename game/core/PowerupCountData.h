#pragma once
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// Powerups that came in store items: two parallel lists, the item id and how many it brought.
struct PowerupCountData {
    std::vector<std::string> ids;
    std::vector<int> counts;

    void AddData(std::string_view id, int count);
    // Adds to the first entry of exactly this id, or appends a new one.
    void AddOrUpdateData(std::string_view id, int count);
    // Position of the first equal id, or -1.
    int FindIndex(std::string_view id) const;
    int Count() const { return static_cast<int>(ids.size()); }

    bool operator==(const PowerupCountData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const PowerupCountData& data);
// Lists of unequal length are cut to the shorter one so the pairs stay matched.
void from_json(const nlohmann::json& json, PowerupCountData& data);

} // namespace PTQ
