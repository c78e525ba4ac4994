/*
 * Moves one language's table between memory and its files. ReadFromJson replaces the table as a
 * whole, ReadCSV merges translated texts into it by id, and GenerateJSON writes the result out for
 * the next load. The imports and the list edits change memory alone, so an edit lasts only once
 * GenerateJSON has succeeded. Both readers load the complete file before touching the table, so an
 * unreadable file leaves it as it was.
 */
#include "game/localization/LanguageData.h"
#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"
#include "game/core/Debugger.h"

namespace Tormelin::Localization {

namespace {

constexpr std::string_view Tag = "[Localization]";

// The language names its export file: a name with a folder in it would write outside the export.
bool IsPlainFileName(std::string_view name) {
    // The explicit length 3 keeps the null character in the set of refused characters; built from
    // the literal alone, the view would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// An empty file gives an empty string, not nothing: ReadFromJson then fails in the parser, while
// ReadCSV imports nothing and succeeds.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The parts are views into the text, which must outlive them. There is one part more than there
// are separators: "a,b," gives "a", "b" and "", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank character is known to exist here, so the second search cannot fail. For " key\r"
    // first is 1 and the last is 3, which gives the 3 characters of "key".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Replaces from left to right without rescanning what it wrote: with "##" to ",", the text "###"
// becomes ",#". The searched text must not be empty, or start would never advance and the loop
// would not end.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        result.append(text.substr(start, found - start)).append(to);
        start = found + from.size();
    }
    return result.append(text.substr(start));
}

// Looks each id up in the growing target, so an id repeated in the list is added once. Entries
// already there keep their text, which is what protects finished translations when the master list
// is spread.
void AppendMissing(std::vector<Translation>& into, const std::vector<Translation>& list) {
    for (const Translation& entry : list) {
        if (LocalizeData::Find(into, entry.id) == nullptr) {
            into.push_back(entry);
        }
    }
}

} // namespace

void LanguageData::UpdateWordsList(const std::vector<Translation>& list) {
    AppendMissing(collection.words, list);
}

void LanguageData::UpdateHTPWordsList(const std::vector<Translation>& list) {
    AppendMissing(collection.htpWords, list);
}

// An id the table lacks is ignored here, whereas LocalizeData::UpdateWord, which the CSV import
// uses, appends it.
void LanguageData::UpdateWord(const Translation& translation) {
    for (Translation& entry : collection.words) {
        if (entry.id == translation.id) {
            entry.translatedWord = translation.translatedWord;
            return;
        }
    }
}

void LanguageData::MoveUp(std::size_t i) {
    // The test for 0 comes first because i - 1 would wrap around to a huge index.
    if (i == 0 || i >= collection.words.size()) {
        return;
    }
    std::swap(collection.words[i], collection.words[i - 1]);
}

void LanguageData::MoveDown(std::size_t i) {
    // Adding to i instead of subtracting from the size keeps an empty list from wrapping around.
    if (i + 1 >= collection.words.size()) {
        return;
    }
    std::swap(collection.words[i], collection.words[i + 1]);
}

bool LanguageData::ReadFromJson() {
    const std::optional<std::string> text = ReadWhole(jsonFile);
    if (!text) {
        Debugger::LogError("Invalid JSON File");
        engine::Log::Error(std::string(Tag) + " cannot read " + jsonFile.string());
        return false;
    }
    try {
        // The assignment happens after parsing and conversion have both succeeded, so an exception
        // from either leaves the old table whole. The handler below also receives the unknown font
        // and look names that from_json rejects.
        collection = engine::JsonText::Parse(*text).get<LocalizeData>();
    } catch (const nlohmann::json::exception& error) {
        Debugger::LogError("Invalid JSON File");
        engine::Log::Error(std::string(Tag) + " " + jsonFile.string() + ": " + error.what());
        return false;
    }
    return true;
}

bool LanguageData::ReadCSV() {
    const std::optional<std::string> text = ReadWhole(csvFile);
    if (!text) {
        engine::Log::Error(std::string(Tag) + " cannot read " + csvFile.string());
        return false;
    }
    const std::vector<std::string_view> lines = Split(*text, '\n');
    // This counts lines, not pairs: a file holding "a,1" and a line break logs 2.
    Debugger::Log("foundKeyValPair:" + std::to_string(lines.size()));
    for (const std::string_view line : lines) {
        const std::vector<std::string_view> fields = Split(line, ',');
        // A line without a value (the blank one after the last line break) has nothing to import.
        if (fields.size() < 2) {
            continue;
        }
        // The line "title,Hello## world,note" sets title to "Hello, world" and drops the note.
        // Splitting comes before the replacement, so the restored comma cannot cut the value. Only
        // the ordinary texts are updated, not the how-to-play ones.
        collection.UpdateWord(Trimmed(fields[0]), ReplaceAll(fields[1], "##", ","));
    }
    Debugger::Log("Updated all words");
    return true;
}

bool LanguageData::GenerateJSON(const std::filesystem::path& folder) const {
    const std::string& name = collection.language;
    if (!IsPlainFileName(name)) {
        engine::Log::Error(std::string(Tag) + " the language \"" + name + "\" cannot name an export file");
        return false;
    }
    // The ordered type keeps the keys in the order to_json adds them, so successive exports can be
    // compared line by line.
    nlohmann::ordered_json json;
    to_json(json, collection);
    std::string text;
    try {
        text = json.dump(2);
    } catch (const nlohmann::json::type_error& failure) {
        // Texts imported from a CSV that is not UTF-8.
        engine::Log::Error(std::string(Tag) + " the " + name + " table cannot be exported: " + failure.what());
        return false;
    }
    // Written beside the old export and then moved over it, so a crash never leaves half a file.
    std::string error;
    if (!engine::ReplaceFile(folder / "Localize" / (name + ".json"), text + "\n", error)) {
        engine::Log::Error(std::string(Tag) + " " + error);
        return false;
    }
    return true;
}

} // namespace Tormelin::Localization
