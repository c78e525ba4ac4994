#pragma once
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

namespace PTQ {

// A difficulty tag that remote configuration attaches to level numbers.
struct LevelTagData {
    std::string tagName;
    // The text id shown on the level's tag.
    std::string tagID;
    std::vector<int> levels;
};

void from_json(const nlohmann::json& json, LevelTagData& data);

} // namespace PTQ
