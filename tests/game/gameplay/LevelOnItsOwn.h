#pragma once
#include <string>
#include "engine/core/Lifetime.h"
#include "game/core/ActiveLevel.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSource.h"

namespace PTQ {

class LevelSaveData;

// A level and its progress outside any catalogue, both the caller's own, for the pieces that
// only show a level: the boards and the wheel. It belongs to no chapter.
class LevelOnItsOwn : public LevelSource {
public:
    explicit LevelOnItsOwn(LevelData& level, LevelSaveData* progress = nullptr) : level(&level), progress(progress) {}

    ActiveLevel InPlay() { return ActiveLevel(*this, 0, *level); }

    PackInfo* FindChapter(int) override { return nullptr; }
    LevelData* FindLevel(int, int) override { return level; }
    LevelSaveData* FindProgress(const std::string& levelId) override {
        return levelId == level->Id() ? progress : nullptr;
    }
    engine::LifetimeToken SourceLife() const override { return life.Token(); }

private:
    LevelData* level;
    LevelSaveData* progress;
    engine::Lifetime life;
};

} // namespace PTQ
