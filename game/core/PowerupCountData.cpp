/*
 * Keeps item ids and their counts as two lists joined by position, sums the counts of ids added
 * through AddOrUpdateData, and converts the pair of lists to and from JSON.
 */
#include "game/core/PowerupCountData.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include "game/core/JsonField.h"

namespace PTQ {

void PowerupCountData::AddData(std::string_view id, int count) {
    ids.emplace_back(id);
    counts.push_back(count);
}

void PowerupCountData::AddOrUpdateData(std::string_view id, int count) {
    const int index = FindIndex(id);
    if (index < 0) {
        AddData(id, count);
        return;
    }
    counts[static_cast<std::size_t>(index)] += count;
}

int PowerupCountData::FindIndex(std::string_view id) const {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

void to_json(nlohmann::ordered_json& json, const PowerupCountData& data) {
    json = nlohmann::ordered_json::object();
    json["ids"] = data.ids;
    json["counts"] = data.counts;
}

void from_json(const nlohmann::json& json, PowerupCountData& data) {
    JsonField::Read(json, "ids", data.ids);
    JsonField::Read(json, "counts", data.counts);
    // With three ids and two counts, pairs is 2 and the third id is dropped, so a position from
    // FindIndex is valid in both lists.
    const std::size_t pairs = std::min(data.ids.size(), data.counts.size());
    data.ids.resize(pairs);
    data.counts.resize(pairs);
}

} // namespace PTQ
