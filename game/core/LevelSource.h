#pragma once
#include <string>
#include "engine/core/LifetimeToken.h"

namespace PTQ {

class LevelData;
class LevelSaveData;
class PackInfo;

// Where an active level is looked up each time it is used: the chapters of a catalogue and the
// progress kept by level id.
class LevelSource {
public:
    // The chapter at an index in catalogue order, or the challenge chapter for
    // ActiveLevel::kChallengeChapter; nullptr when there is none.
    virtual PackInfo* FindChapter(int chapterIndex) = 0;
    // The level at that place, or nullptr.
    virtual LevelData* FindLevel(int chapterIndex, int levelIndex) = 0;
    virtual LevelSaveData* FindProgress(const std::string& levelId) = 0;
    // Expires with the source: a level of a source that is gone resolves to nothing.
    virtual engine::LifetimeToken SourceLife() const = 0;

protected:
    ~LevelSource() = default;
};

} // namespace PTQ
