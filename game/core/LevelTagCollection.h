#pragma once
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>
#include "game/core/LevelTagData.h"

namespace PTQ {

// The difficulty tags of the remote key "level_diff_tag_data": {"data": [tag, ...]}.
// Every lookup takes the first tag, in list order, whose levels hold the number.
struct LevelTagCollection {
    std::vector<LevelTagData> data;

    const LevelTagData* GetTagData(int levelNumber) const;
    // The tag's name or id; empty text when no tag holds the number.
    std::string GetTag(int levelNumber) const;
    std::string GetTagID(int levelNumber) const;
};

void from_json(const nlohmann::json& json, LevelTagCollection& collection);

} // namespace PTQ
