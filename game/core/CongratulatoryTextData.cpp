/*
 * Picks a random praise id from a list that is loaded from and saved to JSON under "ids".
 */
#include "game/core/CongratulatoryTextData.h"
#include <nlohmann/json.hpp>
#include "engine/core/Random.h"
#include "game/core/JsonField.h"

namespace PTQ {

std::string CongratulatoryTextData::GetRandomText() const {
    if (ids.empty()) {
        return {};
    }
    // The pick relies on Range leaving out its upper bound: three ids pass 0 and 3, and an index
    // of 3 would be past the end.
    return ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

void to_json(nlohmann::ordered_json& json, const CongratulatoryTextData& data) {
    json = nlohmann::ordered_json::object();
    json["ids"] = data.ids;
}

void from_json(const nlohmann::json& json, CongratulatoryTextData& data) {
    JsonField::Read(json, "ids", data.ids);
}

} // namespace PTQ
