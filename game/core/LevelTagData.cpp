/*
 * Fills a tag from JSON, reading each member through JsonField::Read under the member's own name.
 */
#include "game/core/LevelTagData.h"
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

void from_json(const nlohmann::json& json, LevelTagData& data) {
    JsonField::Read(json, "tagName", data.tagName);
    JsonField::Read(json, "tagID", data.tagID);
    JsonField::Read(json, "levels", data.levels);
}

} // namespace PTQ
