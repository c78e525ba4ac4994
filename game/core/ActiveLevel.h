#pragma once

namespace PTQ {

class LevelData;
class LevelSaveData;
class PackInfo;

// The level in play: its chapter, its level and its progress. The gameplay controller owns all
// three and fills these in; nothing here owns them.
struct ActiveLevel {
    PackInfo* packInfo = nullptr;
    LevelData* levelData = nullptr;
    LevelSaveData* levelSaveData = nullptr;
};

} // namespace PTQ
