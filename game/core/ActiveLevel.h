#pragma once
#include <string>
#include "engine/core/LifetimeToken.h"

namespace PTQ {

class LevelData;
class LevelSaveData;
class LevelSource;
class PackInfo;

// The level in play, held by its id and its place in the catalogue. Its chapter, its level and
// its progress are looked up each time they are used, so a rebuilt catalogue or a replaced
// progress map is never read through a stale pointer: a level that is no longer at its place,
// or whose source is gone, resolves to nothing.
class ActiveLevel {
public:
    // The challenge chapter is not one of the catalogue's chapters.
    static constexpr int kChallengeChapter = -1;

    ActiveLevel() = default;
    // The level at its place in the source: the chapter's index and its own level index.
    ActiveLevel(LevelSource& source, int chapterIndex, const LevelData& level);

    const std::string& Id() const { return levelId; }
    int ChapterIndex() const { return chapterIndex; }
    bool IsChallenge() const { return chapterIndex == kChallengeChapter; }

    // nullptr when the level is no longer there.
    PackInfo* Pack() const;
    LevelData* Level() const;
    // Also nullptr while the level has no progress: before its start and after its completion.
    LevelSaveData* Progress() const;

    // Whatever level now stands at the same place; after a language change it has another id.
    ActiveLevel AtSamePlace() const;

    // The same level of the same source.
    bool operator==(const ActiveLevel& other) const;

private:
    LevelSource* Source() const;

    LevelSource* source = nullptr;
    engine::LifetimeToken sourceLife;
    int chapterIndex = 0;
    int levelIndex = 0;
    std::string levelId;
};

} // namespace PTQ
