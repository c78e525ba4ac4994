#pragma once
#include <string>
#include "engine/core/OrderedMap.h"
#include "game/core/ExtraWordsData.h"

namespace PTQ {

class LevelData;
class LevelSaveData;

// The bonus words: every one the player has ever found (kept in the settings store) and those of
// the level in play as formed, true for a word first found in this level, false for one found
// before.
class BonusWordList {
public:
    // Reads the stored list; an unreadable one is kept aside, so the next store cannot lose it.
    void Load();
    void Store() const;

    ExtraWordsData& Data() { return extraWordsData; }
    engine::OrderedMap<std::string, bool>& InLevel() { return currentLevelExtraWords; }

    // Takes the level's words found on an earlier visit: board words join the list too, the
    // others are this level's bonus words.
    void SetUpForLevel(const LevelData& level, const LevelSaveData& progress);
    void ClearLevel() { currentLevelExtraWords.Clear(); }

private:
    ExtraWordsData extraWordsData;
    engine::OrderedMap<std::string, bool> currentLevelExtraWords;
};

} // namespace PTQ
