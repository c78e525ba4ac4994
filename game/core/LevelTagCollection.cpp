/*
 * Finds the difficulty tag of a level number by scanning the tags and their level lists; the name
 * and id lookups both rest on GetTagData.
 */
#include "game/core/LevelTagCollection.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include "game/core/JsonField.h"

namespace PTQ {

const LevelTagData* LevelTagCollection::GetTagData(int levelNumber) const {
    for (const LevelTagData& tag : data) {
        if (std::find(tag.levels.begin(), tag.levels.end(), levelNumber) != tag.levels.end()) {
            // Points into data, so it holds only until that list is reallocated or destroyed.
            return &tag;
        }
    }
    return nullptr;
}

std::string LevelTagCollection::GetTag(int levelNumber) const {
    const LevelTagData* tag = GetTagData(levelNumber);
    return tag ? tag->tagName : std::string();
}

std::string LevelTagCollection::GetTagID(int levelNumber) const {
    const LevelTagData* tag = GetTagData(levelNumber);
    return tag ? tag->tagID : std::string();
}

void from_json(const nlohmann::json& json, LevelTagCollection& collection) {
    JsonField::Read(json, "data", collection.data);
}

} // namespace PTQ
