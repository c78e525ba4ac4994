/*
 * Holds one level and parses it on first use. A level starts as given text or as a file path;
 * accessors such as Words call EnsureParsed, which runs ParseLevelFile once, and that reads the
 * text, checks its size, fills the fields, sorts the words and checks a grid level's words against
 * the board. Results are cached in fields that const methods write without a lock, so threads
 * sharing a level must synchronise its first use. A level that cannot be used is left with no
 * words.
 */
#include "game/core/LevelData.h"
#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/text/CodePoints.h"
#include "engine/text/TextCase.h"
#include "engine/text/TextCollator.h"
#include "game/core/JsonField.h"

namespace PTQ {

namespace {

// "id" may be authored as a number; it is the text of that number either way.
std::string ReadId(const nlohmann::json& node) {
    const auto found = node.find("id");
    if (found == node.end()) {
        return {};
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    // dump gives the number's own JSON text, so 12 becomes "12".
    if (found->is_number()) {
        return found->dump();
    }
    engine::Log::Warning(fmt::format("[LevelData] \"id\" holds {}; the level has no id", found->type_name()));
    return {};
}

// An integer member above limit; other values are left to the ordinary reading to judge.
bool IntegerAbove(const nlohmann::json& node, std::string_view name, std::uint64_t limit) {
    const auto found = node.find(name);
    // The full 64-bit value is compared, so a number too big for an int is refused here instead of
    // falling back to the default size. Negative numbers pass.
    return found != node.end() && found->is_number_unsigned() && found->get<std::uint64_t>() > limit;
}

// Why the level is too big to lay out, or nothing when it fits.
std::string OverLimits(const nlohmann::json& node, bool onGrid) {
    // List levels skip this check because their board members are never read.
    if (onGrid && (IntegerAbove(node, "rowCount", LevelData::kMaxBoardSide) ||
                   IntegerAbove(node, "colCount", LevelData::kMaxBoardSide))) {
        return fmt::format("its board is over {} cells a side", LevelData::kMaxBoardSide);
    }
    if (const auto list = node.find("words"); list != node.end() && list->is_array() && list->size() > LevelData::kMaxWords) {
        return fmt::format("{} words are over {}", list->size(), LevelData::kMaxWords);
    }
    if (const auto letters = node.find("letters"); letters != node.end() && letters->is_string()) {
        // Counted in code points, not bytes: six Cyrillic letters take 12 bytes in UTF-8 but count
        // as 6.
        const std::size_t count = engine::CodePoints::Length(letters->get_ref<const std::string&>());
        if (count > LevelData::kMaxLetters) {
            return fmt::format("{} letters are over {}", count, LevelData::kMaxLetters);
        }
    }
    return {};
}

} // namespace

LevelData::LevelData(std::string levelFileContents, std::string language)
    : language(std::move(language)), levelFileContents(std::move(levelFileContents)) {}

LevelData LevelData::FromFile(std::filesystem::path file, std::string language) {
    LevelData level({}, std::move(language));
    level.sourceFile = std::move(file);
    return level;
}

const std::string& LevelData::Id() const {
    EnsureParsed();
    return id;
}

LevelData::Type LevelData::LevelType() const {
    EnsureParsed();
    return levelType;
}

const std::string& LevelData::Letters() const {
    EnsureParsed();
    return letters;
}

const std::vector<WordData>& LevelData::Words() const {
    EnsureParsed();
    return words;
}

int LevelData::BoardRows() const {
    EnsureParsed();
    return boardRows;
}

int LevelData::BoardCols() const {
    EnsureParsed();
    return boardCols;
}

bool LevelData::IsRejected() const {
    EnsureParsed();
    return isRejected;
}

const std::string& LevelData::LevelFileContents() const {
    // Loads the text without parsing it, so asking for the contents does not trigger the level's
    // checks.
    ReadFileContents();
    return levelFileContents;
}

// The pointer leads into the cached words and is null when nothing matches, which includes a
// rejected level.
const WordData* LevelData::GetLevelWordData(std::string_view text) const {
    for (const WordData& word : Words()) {
        if (engine::TextCase::EqualsIgnoreCase(word.Word(), text)) {
            return &word;
        }
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(bool isVertical, int rIndex, int cIndex) const {
    for (const WordData& word : Words()) {
        // The direction tells apart two words that cross at this cell.
        if (word.IsVerticalOnBoard() == isVertical && word.Covers(rIndex, cIndex)) {
            return &word;
        }
    }
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(int row, int col, int& letterIndex) const {
    // Also 0 for a first letter, so callers must test the pointer for a hit.
    letterIndex = 0;
    for (const WordData& word : Words()) {
        if (word.Covers(row, col)) {
            // Offset along the word: a vertical word starting at row 2 gives 2 for a cell in row
            // 4. Where words cross, the first in sorted order is taken.
            letterIndex = word.IsVerticalOnBoard() ? row - word.BoardRowStartIndex() : col - word.BoardColStartIndex();
            return &word;
        }
    }
    return nullptr;
}

bool LevelData::IsValidLevel() const {
    // Parses the text again and looks only for a rowCount that is not null; size limits and words
    // are not judged.
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(LevelFileContents());
    if (!node.is_object()) {
        return false;
    }
    const auto rows = node.find("rowCount");
    return rows != node.end() && !rows->is_null();
}

void LevelData::EnsureParsed() const {
    if (!isLoaded) {
        ParseLevelFile();
    }
}

void LevelData::ParseLevelFile() const {
    // Set before the work, so a level that fails is not parsed and logged again on the next
    // access.
    isLoaded = true;
    ReadFileContents();
    const nlohmann::json node = engine::JsonText::ParseOrDiscarded(levelFileContents);
    if (!node.is_object()) {
        engine::Log::Error(fmt::format("[LevelData] Level file {} is not a JSON object; the level is empty",
                                       sourceFile ? sourceFile->string() : std::string("text")));
        return;
    }
    id = ReadId(node);
    int type = 0;
    JsonField::Read(node, "type", type);
    if (type != static_cast<int>(Type::Grid) && type != static_cast<int>(Type::List)) {
        engine::Log::Warning(fmt::format("[LevelData] Level {} has unknown type {}; it is read as a grid level", id, type));
    }
    levelType = type == static_cast<int>(Type::List) ? Type::List : Type::Grid;
    const bool onGrid = levelType == Type::Grid;
    if (const std::string refusal = OverLimits(node, onGrid); !refusal.empty()) {
        engine::Log::Error(fmt::format("[LevelData] Level {} refused: {}; it is left empty like an unreadable level",
                                       id, refusal));
        // Only these two were filled so far; letters, words and board size still have their
        // defaults.
        id.clear();
        levelType = Type::Grid;
        isRejected = true;
        return;
    }
    JsonField::Read(node, "letters", letters);
    if (const auto list = node.find("words"); list != node.end()) {
        if (!list->is_array()) {
            engine::Log::Warning(fmt::format("[LevelData] Level {} has \"words\" that are not a list; it has no words", id));
        } else {
            words.reserve(list->size());
            for (const nlohmann::json& element : *list) {
                words.push_back(WordData::FromJson(element, onGrid));
            }
        }
    }
    SortWords();
    if (onGrid) {
        JsonField::Read(node, "rowCount", boardRows);
        JsonField::Read(node, "colCount", boardCols);
        RejectWordsOffBoard();
    }
}

void LevelData::ReadFileContents() const {
    if (!sourceFile || contentsRead) {
        return;
    }
    // Set before opening, so a file that cannot be opened is tried and logged once.
    contentsRead = true;
    std::ifstream stream(*sourceFile, std::ios::binary);
    if (!stream.is_open()) {
        engine::Log::Error(fmt::format("[LevelData] Cannot read level file {}", sourceFile->string()));
        return;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    levelFileContents = std::move(text).str();
}

void LevelData::SortWords() const {
    const engine::TextCollator& collator = engine::TextCollator::For(language);
    // Shorter words come first, then the language's alphabetical order: "tree", "cat", "ant"
    // become "ant", "cat", "tree". Stable sorting keeps the authored order of equal words.
    std::stable_sort(words.begin(), words.end(), [&](const WordData& a, const WordData& b) {
        if (a.LetterCount() != b.LetterCount()) {
            return a.LetterCount() < b.LetterCount();
        }
        return collator.Less(a.Word(), b.Word());
    });
}

void LevelData::RejectWordsOffBoard() const {
    for (const WordData& word : words) {
        if (!word.FitsBoard(boardRows, boardCols)) {
            engine::Log::Error(fmt::format(
                "[LevelData] Level {} rejected: \"{}\" from row {}, column {} leaves the {}x{} board", id,
                word.Word(), word.BoardRowStartIndex(), word.BoardColStartIndex(), boardRows, boardCols));
            isRejected = true;
            // One word off the board empties the whole level, though its id, letters and board
            // size stay. The return must follow, because clear ends the life of word and of the
            // range being walked.
            words.clear();
            return;
        }
    }
}

} // namespace PTQ
