/*
 * Keeps two word lists in step: the lifetime list, stored in the settings as JSON, and the bonus
 * words of the level in play. Load has to come before Store, which overwrites the stored record
 * with whatever is in memory. SetUpForLevel changes both lists in memory and leaves the saving to
 * a later Store.
 */
#include "game/gameplay/BonusWordList.h"
#include <nlohmann/json.hpp>
#include <fmt/format.h>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/JsonRecordWriter.h"
#include "game/core/LevelData.h"
#include "game/core/LevelSaveData.h"
#include "game/core/Preferences.h"

namespace PTQ {

void BonusWordList::Load() {
    // With nothing stored yet, an empty record is written first, so the read below gets valid JSON
    // and no backup is made.
    if (Preferences::ExtraWordsList().empty()) {
        engine::Log::Debug("[GameController] IsNull");
        nlohmann::ordered_json empty;
        to_json(empty, ExtraWordsData{});
        Preferences::SetExtraWordsList(empty.dump());
    }
    const std::string storedWords = Preferences::ExtraWordsList();
    if (!engine::JsonText::Accepts(storedWords)) {
        // The next save writes the list again; the words found so far must not go with it.
        const std::string key = Preferences::BackUpRecord(Preferences::EXTRA_WORDS_LIST, storedWords);
        engine::Log::Warning("[GameController] the bonus-word list cannot be read; it is kept under \"" + key + "\"");
    }
    extraWordsData = ExtraWordsData(storedWords);
}

void BonusWordList::Store() const {
    engine::Log::Debug(fmt::format("[GameController] extraWordsList:{}", extraWordsData.words.size()));
    nlohmann::ordered_json words;
    to_json(words, extraWordsData);
    Preferences::SetExtraWordsList(JsonRecordWriter::ConvertToJsonString(words));
}

void BonusWordList::SetUpForLevel(const LevelData& level, const LevelSaveData& progress) {
    currentLevelExtraWords.Clear();
    for (const std::string& word : progress.foundWords) {
        if (!extraWordsData.ContainsWord(word)) {
            extraWordsData.AddWord(word);
        }
        // A null result means the word is not one of the level's own, which makes it a bonus word.
        if (level.GetLevelWordData(word) == nullptr) {
            currentLevelExtraWords.Set(word, true);
        }
    }
}

} // namespace PTQ
