/*
 * Finds icon entries by id and converts the table to and from JSON.
 */
#include "game/core/IconsData.h"
#include <nlohmann/json.hpp>
#include "game/core/Debugger.h"
#include "game/core/JsonField.h"

namespace PTQ {

// Scans from the front, so the first of two equal ids wins. The pointer refers into data and
// dangles once that vector reallocates. A miss does not fall back to defaultIcon.
const SpriteData* IconsData::GetSpriteData(std::string_view id) const {
    for (const SpriteData& entry : data) {
        if (entry.id == id) {
            return &entry;
        }
    }
    Debugger::LogError("Icon for:" + std::string(id) + " not found.");
    return nullptr;
}

void to_json(nlohmann::ordered_json& json, const IconsData& data) {
    json = nlohmann::ordered_json::object();
    json["data"] = data.data;
    json["defaultIcon"] = data.defaultIcon;
}

void from_json(const nlohmann::json& json, IconsData& data) {
    JsonField::Read(json, "data", data.data);
    JsonField::Read(json, "defaultIcon", data.defaultIcon);
}

} // namespace PTQ
