#pragma once
#include <string>
#include <vector>
#include "game/core/LevelData.h"
#include "game/core/TextAsset.h"

namespace PTQ {

// An older grouping of level files, kept with the catalogue records; the game builds none.
struct CategoryInfo {
    std::string displayName;
    std::vector<TextAsset> levelFiles;
    std::vector<LevelData> levelDatas;
};

} // namespace PTQ
