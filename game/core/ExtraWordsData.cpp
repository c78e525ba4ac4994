/*
 * Keeps the found bonus words as a plain list in lower case, restored from stored text and written
 * back under "words". Adding and looking up both pass through Lowered, so the two agree on
 * spelling as long as the language in force is the same.
 */
#include "game/core/ExtraWordsData.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/text/TextCase.h"
#include "game/core/JsonField.h"
#include "game/core/Preferences.h"

namespace PTQ {

namespace {
std::string_view LanguageCode() {
    using Tormelin::Localization::LanguageType;
    switch (Preferences::GameLanguage()) {
    case LanguageType::Russian: return "ru";
    case LanguageType::Portuguese: return "pt";
    // English shares the final return with any value the switch does not list.
    case LanguageType::English: break;
    }
    return "en";
}

std::string Lowered(std::string_view word) {
    return engine::TextCase::Lower(word, LanguageCode());
}
} // namespace

ExtraWordsData::ExtraWordsData(std::string_view text) {
    // Empty text means nothing is stored yet, so it gives an empty list without the warning.
    if (text.empty()) {
        return;
    }
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(text);
    if (node.is_discarded()) {
        engine::Log::Warning("[ExtraWords] the stored bonus-word list does not parse; starting empty");
        return;
    }
    from_json(node, *this);
}

bool ExtraWordsData::ContainsWord(std::string_view word) const {
    // Only the searched word is lowered; the stored ones are compared as they stand, so a list
    // read from JSON must already be in lower case.
    return std::find(words.begin(), words.end(), Lowered(word)) != words.end();
}

void ExtraWordsData::AddWord(std::string_view word) {
    // Duplicates are not checked: adding "Cat" twice stores "cat" twice, so a caller wanting
    // single entries asks ContainsWord first.
    words.push_back(Lowered(word));
}

void to_json(nlohmann::ordered_json& json, const ExtraWordsData& data) {
    json = nlohmann::ordered_json::object();
    json["words"] = data.words;
}

void from_json(const nlohmann::json& json, ExtraWordsData& data) {
    JsonField::Read(json, "words", data.words);
}

} // namespace PTQ
