/*
 * Resolves a remembered level to live objects on demand. Lookups start at Source, which yields
 * nothing once the source's lifetime token has ended; Level then finds what stands at the stored
 * place and accepts it only if the id still matches. Pack and Progress go through Level first.
 */
#include "game/core/ActiveLevel.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSource.h"

namespace PTQ {

ActiveLevel::ActiveLevel(LevelSource& source, int chapterIndex, const LevelData& level)
    : source(&source), sourceLife(source.SourceLife()), chapterIndex(chapterIndex), levelIndex(level.LevelIndex()),
      levelId(level.Id()) {}

LevelSource* ActiveLevel::Source() const {
    return source != nullptr && sourceLife.Alive() ? source : nullptr;
}

PackInfo* ActiveLevel::Pack() const {
    // A non-null Level also proves the source is alive, so the raw pointer may be used here.
    return Level() != nullptr ? source->FindChapter(chapterIndex) : nullptr;
}

LevelData* ActiveLevel::Level() const {
    LevelSource* from = Source();
    LevelData* level = from != nullptr ? from->FindLevel(chapterIndex, levelIndex) : nullptr;
    return level != nullptr && level->Id() == levelId ? level : nullptr;
}

LevelSaveData* ActiveLevel::Progress() const {
    return Level() != nullptr ? source->FindProgress(levelId) : nullptr;
}

ActiveLevel ActiveLevel::AtSamePlace() const {
    LevelSource* from = Source();
    const LevelData* there = from != nullptr ? from->FindLevel(chapterIndex, levelIndex) : nullptr;
    // The new handle takes its id from the level found, so it resolves where this one no longer
    // does.
    return there != nullptr ? ActiveLevel(*from, chapterIndex, *there) : ActiveLevel();
}

bool ActiveLevel::operator==(const ActiveLevel& other) const {
    return source == other.source && chapterIndex == other.chapterIndex && levelIndex == other.levelIndex &&
           levelId == other.levelId;
}

} // namespace PTQ
