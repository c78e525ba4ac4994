/*
 * Turns praise JSON into a checked PraiseTable, or into nothing. Load reads the file's bytes and
 * hands them to Parse, which reads the two id lists, then the lettering, and last compares them,
 * since an id can be matched only once all three are in memory. The helpers report a broken rule
 * by throwing a message that names the offending entry. Parse catches it, logs it and returns
 * nullopt, so a caller gets a complete table or none.
 */
#include "game/gameplay/PraiseTable.h"
#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/core/LevelCatalogue.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;

// The languages a used praise id must be lettered in. Adding one makes files without that
// lettering fail to load; a language that LevelCatalogue knows but this list lacks is accepted in
// a file without being demanded.
constexpr std::array kLanguages{LanguageType::English, LanguageType::Russian, LanguageType::Portuguese};

// The message is built even when the check holds, so it must not dereference what the same call is
// testing.
void Check(bool holds, const std::string& what) {
    if (!holds) {
        throw std::invalid_argument(what);
    }
}

// The reference points into node and lasts only as long as the parsed document. On a value that is
// not an object find gives end(), so that too is reported as a missing key.
const nlohmann::json& Member(const nlohmann::json& node, const char* key, const std::string& where) {
    const auto found = node.find(key);
    Check(found != node.end(), where + " has no \"" + key + "\"");
    return *found;
}

std::string Text(const nlohmann::json& node, const char* key, const std::string& where) {
    const nlohmann::json& value = Member(node, key, where);
    // is_string comes first because get on a number or list would throw the library's own error,
    // without the entry's place in the file.
    Check(value.is_string() && !value.get<std::string>().empty(), where + ": \"" + key + "\" must be a non-empty text");
    return value.get<std::string>();
}

// At least one entry, each with at least one id, is guaranteed on return;
// CheckEveryUsedIdIsLettered relies on it when it calls front(). File order is kept and repeated
// ids are accepted.
std::vector<CongratulatoryTextData> ReadIdLists(const nlohmann::json& root, const char* key) {
    const nlohmann::json& lists = Member(root, key, "the file");
    Check(lists.is_array() && !lists.empty(), std::string("\"") + key + "\" must be a non-empty list");
    std::vector<CongratulatoryTextData> read;
    for (std::size_t index = 0; index < lists.size(); ++index) {
        // Counted from zero: a fault in the second streak entry is reported as
        // congratulatoryTexts[1].
        const std::string where = std::string(key) + "[" + std::to_string(index) + "]";
        Check(lists[index].is_object(), where + " must be an object");
        const nlohmann::json& ids = Member(lists[index], "ids", where);
        Check(ids.is_array() && !ids.empty(), where + ": \"ids\" must be a non-empty list");
        CongratulatoryTextData entry;
        for (const nlohmann::json& id : ids) {
            Check(id.is_string() && !id.get<std::string>().empty(), where + ": every id must be a non-empty text");
            entry.ids.push_back(id.get<std::string>());
        }
        read.push_back(std::move(entry));
    }
    return read;
}

CongratulatorySpriteData ReadLettering(const nlohmann::json& entry, const std::string& where) {
    Check(entry.is_object(), where + " must be an object");
    CongratulatorySpriteData data;
    data.id = Text(entry, "id", where);
    // The id is read first so that later messages can carry it, as in localizedTexts[2] ("great").
    const std::string named = where + " (\"" + data.id + "\")";
    const nlohmann::json& sprites = Member(entry, "sprites", named);
    // An empty list passes here; missing languages are looked for later, and only for ids in use.
    Check(sprites.is_array(), named + ": \"sprites\" must be a list");
    for (const nlohmann::json& sprite : sprites) {
        Check(sprite.is_object(), named + ": every sprite must be an object");
        const std::string code = Text(sprite, "language", named);
        const std::optional<LanguageType> language = LevelCatalogue::LanguageFromCode(code);
        // Must come before the duplicate check, whose lambda dereferences language.
        Check(language.has_value(), named + ": unknown language \"" + code + "\"");
        Check(std::none_of(data.sprites.begin(), data.sprites.end(),
                           [&](const LocalizedSprite& known) { return known.language == *language; }),
              named + ": language \"" + code + "\" is given twice");
        data.sprites.push_back({*language, Text(sprite, "sprite", named)});
    }
    return data;
}

// Runs on a filled table. Lettering that no list refers to is ignored, so spare entries do no
// harm.
void CheckEveryUsedIdIsLettered(const PraiseTable& table) {
    std::set<std::string> used;
    for (const CongratulatoryTextData& entry : table.congratulatoryTexts) {
        used.insert(entry.ids.begin(), entry.ids.end());
    }
    used.insert(table.tutorialTexts.front().ids.begin(), table.tutorialTexts.front().ids.end());
    for (const std::string& id : used) {
        const auto lettering = std::find_if(table.localizedTexts.begin(), table.localizedTexts.end(),
                                            [&](const CongratulatorySpriteData& data) { return data.id == id; });
        // Has to throw before the loop below, which would otherwise read sprites through end().
        Check(lettering != table.localizedTexts.end(), "praise \"" + id + "\" has no lettering");
        for (const LanguageType language : kLanguages) {
            Check(std::any_of(lettering->sprites.begin(), lettering->sprites.end(),
                              [&](const LocalizedSprite& sprite) { return sprite.language == language; }),
                  "praise \"" + id + "\" has no lettering in \"" +
                      std::string(LevelCatalogue::LanguageCode(language)) + "\"");
        }
    }
}

} // namespace

std::optional<PraiseTable> PraiseTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("[CongratulatoryText] cannot read " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// source only labels the log line; nothing is opened under that name.
std::optional<PraiseTable> PraiseTable::Parse(std::string_view json, std::string_view source) {
    try {
        const nlohmann::json root = engine::JsonText::Parse(json);
        Check(root.is_object(), "the file must hold an object");
        PraiseTable table;
        table.congratulatoryTexts = ReadIdLists(root, "congratulatoryTexts");
        table.tutorialTexts = ReadIdLists(root, "tutorialTexts");
        const nlohmann::json& lettering = Member(root, "localizedTexts", "the file");
        Check(lettering.is_array(), "\"localizedTexts\" must be a list");
        std::set<std::string> ids;
        for (std::size_t index = 0; index < lettering.size(); ++index) {
            CongratulatorySpriteData data = ReadLettering(lettering[index], "localizedTexts[" + std::to_string(index) + "]");
            // second is false when the id was already in the set. Without this check the lookup by
            // id would silently use the first of two letterings. It also has to precede the move
            // below, which takes the id out of data.
            Check(ids.insert(data.id).second, "praise \"" + data.id + "\" is lettered twice");
            table.localizedTexts.push_back(std::move(data));
        }
        CheckEveryUsedIdIsLettered(table);
        return table;
    } catch (const std::exception& error) {
        // Both the failed checks above and the JSON library's own errors derive from
        // std::exception and end here; the half-filled table is dropped.
        engine::Log::Error("[CongratulatoryText] " + std::string(source) + " is not a praise table: " + error.what());
        return std::nullopt;
    }
}

} // namespace PTQ
