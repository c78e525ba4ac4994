/*
 * Builds, reads, repairs and writes the progress of one level. A record starts either from a
 * level, whose words and board give it its shape, or from saved JSON, which is taken in whatever
 * shape it has; RepairAgainst then rebuilds the shape from the level and carries over what fits.
 * Writes to single cells and flags stay inside the shape already held, and only ClaimCoin adds an
 * entry of its own. Save uses the same keys that the JSON constructor reads, so its output can be
 * loaded again.
 */
#include "game/core/LevelSaveData.h"
#include <nlohmann/json.hpp>
#include <algorithm>
#include <set>
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/text/CodePoints.h"
#include "engine/text/TextCase.h"
#include "game/core/JsonField.h"
#include "game/core/LevelData.h"
#include "game/core/WordData.h"

namespace PTQ {

namespace {

// Accepts Unicode scalar values only: surrogates (0xD800 to 0xDFFF) stand for no character and
// have no valid UTF-8 form. 0 and 32 pass, so NoCell and EmptyCell survive a reload.
bool ValidCodePoint(long long code) {
    return code >= 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// Calls visit(row, col, letterIndex) for every cell of the word's span on the board.
template <typename Visit>
void ForEachCell(const WordData& word, Visit visit) {
    // Cells are not checked against the board here, so each visitor must test row and col before
    // indexing a grid.
    const int count = static_cast<int>(word.LetterCount());
    for (int index = 0; index < count; ++index) {
        const WordData::Cell cell = word.CellOf(index);
        visit(cell.row, cell.col, index);
    }
}

// Null gives all false, a longer list is cut and a shorter one padded with false: {true, false,
// true} becomes {true, false} at length 2 and gains two false flags at length 5.
LevelSaveData::Flags Resized(const LevelSaveData::Flags* saved, std::size_t length) {
    LevelSaveData::Flags flags(length, false);
    if (saved != nullptr) {
        std::copy_n(saved->begin(), std::min(saved->size(), length), flags.begin());
    }
    return flags;
}

// An empty list has no valid index, so a word saved without flags reads as unset and refuses
// writes until a repair gives it its full length.
bool ValidIndex(const LevelSaveData::Flags& flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size();
}

} // namespace

// Coin claims start without entries, unlike hint flags. A list level keeps an empty grid, on which
// Character gives NoCell everywhere and SetCharacter fails.
LevelSaveData::LevelSaveData(const LevelData& level) {
    for (const WordData& word : level.Words()) {
        hintIndicesUsed.Set(word.Word(), Flags(word.LetterCount(), false));
    }
    if (level.LevelType() == LevelData::Type::Grid) {
        characterGrid = FreshGrid(level);
    }
}

// Starts from NoCell everywhere and turns each covered cell into EmptyCell. On a 2 by 3 board with
// one three-letter word across row 0, row 0 becomes spaces and row 1 stays NoCell. RepairAgainst
// builds on the same grid, so new and repaired records agree in shape.
LevelSaveData::CharacterGrid LevelSaveData::FreshGrid(const LevelData& level) {
    // A negative size would turn into a huge one in the cast to size_t; clamped to 0 it gives an
    // empty grid.
    const int rows = std::max(level.BoardRows(), 0);
    const int cols = std::max(level.BoardCols(), 0);
    CharacterGrid grid(static_cast<std::size_t>(rows), std::vector<char32_t>(static_cast<std::size_t>(cols), NoCell));
    for (const WordData& word : level.Words()) {
        ForEachCell(word, [&](int row, int col, int) {
            if (row >= 0 && row < rows && col >= 0 && col < cols) {
                grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = EmptyCell;
            }
        });
    }
    return grid;
}

LevelSaveData::LevelSaveData(const nlohmann::json& node) {
    engine::Log::Debug("Loading::" + engine::JsonText::Summary(node));
    if (!node.is_object()) {
        return;
    }
    JsonField::Read(node, "found_words", foundWords);
    // An absent key is normal and passes silently; only a present value of the wrong kind is
    // logged. Testing for end() first also keeps the iterator from being dereferenced when there
    // is nothing to read.
    if (const auto hints = node.find("hint_indices"); hints != node.end() && !ReadFlagsByWord(*hints, hintIndicesUsed)) {
        engine::Log::Warning("[LevelSaveData] \"hint_indices\" is not a list of word entries");
    }
    if (const auto grid = node.find("character_grid"); grid != node.end() && grid->is_array()) {
        for (const nlohmann::json& row : *grid) {
            if (!row.is_array()) {
                continue;
            }
            std::vector<char32_t>& cells = characterGrid.emplace_back();
            for (const nlohmann::json& cell : row) {
                // The type is tested first because get<long long> throws on text. An unusable cell
                // still takes its place as NoCell, so the letters to its right keep their columns.
                const bool usable = cell.is_number_integer() && ValidCodePoint(cell.get<long long>());
                cells.push_back(usable ? static_cast<char32_t>(cell.get<long long>()) : NoCell);
            }
        }
    }
    if (const auto coins = node.find("coins_claimed"); coins != node.end() && !ReadFlagsByWord(*coins, coinsClaimed)) {
        engine::Log::Warning("[LevelSaveData] \"coins_claimed\" is not a list of word entries");
    }
    JsonField::Read(node, "letter_reveal_active", isLetterRevealActive);
    JsonField::Read(node, "letter_reveal_row", letterRevealRow);
    JsonField::Read(node, "letter_reveal_col", letterRevealCol);
    JsonField::Read(node, "letter_reveal_counter", letterRevealShownCounter);
    JsonField::Read(node, "extra_words", extraWords);
    JsonField::Read(node, "current_score", currentScore);
}

// Entries that are not {"key": text, "value": [flags]} are skipped; a word listed twice keeps
// its first entry.
bool LevelSaveData::ReadFlagsByWord(const nlohmann::json& list, FlagsByWord& into) {
    // Cleared before the list check, so a failed read leaves an empty map rather than earlier
    // flags.
    into.Clear();
    if (!list.is_array()) {
        return false;
    }
    for (const nlohmann::json& entry : list) {
        std::string word;
        Flags flags;
        if (!entry.is_object() || !entry.contains("key") || !JsonField::ReadValue(entry["key"], word)) {
            continue;
        }
        // Only the key is required. When the value is absent or unreadable the word still gets an
        // entry with no flags, which RepairAgainst pads to the word's length.
        std::vector<bool> read;
        if (entry.contains("value") && JsonField::ReadValue(entry["value"], read)) {
            flags = std::move(read);
        }
        if (!into.Contains(word)) {
            into.Set(word, std::move(flags));
        }
    }
    return true;
}

// Writes a list of key and value objects, the form ReadFlagsByWord expects, rather than one object
// keyed by word.
nlohmann::ordered_json LevelSaveData::WriteFlagsByWord(const FlagsByWord& flags) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [word, values] : flags) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["key"] = word;
        entry["value"] = values;
        list.push_back(std::move(entry));
    }
    return list;
}

nlohmann::ordered_json LevelSaveData::Save() const {
    nlohmann::ordered_json saved = nlohmann::ordered_json::object();
    saved["found_words"] = foundWords;
    saved["hint_indices"] = WriteFlagsByWord(hintIndicesUsed);
    nlohmann::ordered_json grid = nlohmann::ordered_json::array();
    for (const auto& row : characterGrid) {
        nlohmann::ordered_json codes = nlohmann::ordered_json::array();
        for (const char32_t cell : row) {
            // Cells are saved as code point numbers: 'A' as 65, EmptyCell as 32 and NoCell as 0.
            codes.push_back(static_cast<int>(cell));
        }
        grid.push_back(std::move(codes));
    }
    saved["character_grid"] = std::move(grid);
    saved["extra_words"] = extraWords;
    saved["current_score"] = currentScore;
    saved["coins_claimed"] = WriteFlagsByWord(coinsClaimed);
    saved["letter_reveal_counter"] = letterRevealShownCounter;
    saved["letter_reveal_active"] = isLetterRevealActive;
    saved["letter_reveal_row"] = letterRevealRow;
    saved["letter_reveal_col"] = letterRevealCol;
    return saved;
}

// Hint entries exist from the start, so it takes a true flag, not just an entry, to count as a
// change. Grid letters, score and coin claims are not consulted.
bool LevelSaveData::HasChanged() const {
    if (!foundWords.empty() || extraWords > 0) {
        return true;
    }
    return std::any_of(hintIndicesUsed.begin(), hintIndicesUsed.end(), [](const auto& entry) {
        return std::find(entry.second.begin(), entry.second.end(), true) != entry.second.end();
    });
}

// Each part is rebuilt in a local from the level, compared with the saved one and swapped in only
// when they differ. The names gathered in repairs therefore decide both the log line and the
// result.
bool LevelSaveData::RepairAgainst(const LevelData& level) {
    std::vector<std::string> repairs;

    std::vector<std::string> fittingWords;
    std::set<std::string> seen;
    for (const std::string& found : foundWords) {
        // The lookup ignores case, so with "CAT" on the board a saved "cat" becomes "CAT", and a
        // second spelling of it is then dropped as a duplicate. Bonus words are compared exactly,
        // so "Dog" and "dog" both stay.
        const WordData* word = level.GetLevelWordData(found);
        // Board words in the level's own spelling, which the board and the judge compare with.
        const std::string& kept = word != nullptr ? word->Word() : found;
        if (!kept.empty() && seen.insert(kept).second) {
            fittingWords.push_back(kept);
        }
    }
    if (fittingWords != foundWords) {
        repairs.emplace_back("found words");
        foundWords = std::move(fittingWords);
    }

    FlagsByWord hints;
    FlagsByWord coins;
    for (const WordData& word : level.Words()) {
        // Walking the level's words rather than the saved entries drops words the level lacks and
        // gives each missing one an all-false list.
        hints.Set(word.Word(), Resized(hintIndicesUsed.Find(word.Word()), word.LetterCount()));
        if (const Flags* claimed = coinsClaimed.Find(word.Word())) {
            coins.Set(word.Word(), Resized(claimed, word.LetterCount()));
        }
    }
    // Sizes are compared first because this form of std::equal would otherwise run past the end of
    // b. Entries are matched pair by pair, so the same entries in another order count as
    // different.
    const auto sameFlags = [](const FlagsByWord& a, const FlagsByWord& b) {
        return a.Size() == b.Size() && std::equal(a.begin(), a.end(), b.begin());
    };
    if (!sameFlags(hints, hintIndicesUsed)) {
        repairs.emplace_back("hint letters");
        hintIndicesUsed = std::move(hints);
    }
    if (!sameFlags(coins, coinsClaimed)) {
        repairs.emplace_back("coin claims");
        coinsClaimed = std::move(coins);
    }

    // Each covered cell keeps a saved letter only when it is that cell's letter.
    CharacterGrid grid;
    if (level.LevelType() == LevelData::Type::Grid) {
        grid = FreshGrid(level);
        for (const WordData& word : level.Words()) {
            ForEachCell(word, [&](int row, int col, int index) {
                // Reads the old grid, which must stay in place until this loop ends. A saved grid
                // smaller than the board gives NoCell for the cells it lacks, and those stay
                // empty.
                const char32_t saved = Character(row, col);
                if (saved != NoCell && saved != EmptyCell && row >= 0 && row < static_cast<int>(grid.size()) &&
                    col >= 0 && col < static_cast<int>(grid[static_cast<std::size_t>(row)].size()) &&
                    engine::TextCase::EqualsIgnoreCase(engine::CodePoints::Encode(saved), word.Letter(static_cast<std::size_t>(index)))) {
                    // The saved letter keeps its own case: for a level letter "A" a saved 'a'
                    // stays 'a', while a saved 'B' leaves the cell EmptyCell. At a crossing a
                    // match with either word is enough.
                    grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = saved;
                }
            });
        }
    }
    if (grid != characterGrid) {
        repairs.emplace_back("board letters");
        characterGrid = std::move(grid);
    }

    if (repairs.empty()) {
        return false;
    }
    std::string what;
    for (const std::string& repair : repairs) {
        what += (what.empty() ? "" : ", ") + repair;
    }
    engine::Log::Warning("[LevelSaveData] progress of level " + level.Id() + " did not fit the level; repaired " + what);
    return true;
}

// A word without an entry is not added here; entries come from the constructors or from
// RepairAgainst.
bool LevelSaveData::SetHintIndexUsed(std::string_view word, int letterIndex, bool used) {
    Flags* flags = hintIndicesUsed.Find(std::string(word));
    if (flags == nullptr || !ValidIndex(*flags, letterIndex)) {
        return false;
    }
    (*flags)[static_cast<std::size_t>(letterIndex)] = used;
    return true;
}

bool LevelSaveData::IsHintIndexUsed(std::string_view word, int letterIndex) const {
    const Flags* flags = hintIndicesUsed.Find(std::string(word));
    return flags != nullptr && ValidIndex(*flags, letterIndex) && (*flags)[static_cast<std::size_t>(letterIndex)];
}

bool LevelSaveData::SetCharacter(int row, int col, char32_t letter) {
    if (row < 0 || static_cast<std::size_t>(row) >= characterGrid.size()) {
        return false;
    }
    // Rows read from JSON can differ in length, so the column is checked against its own row.
    auto& cells = characterGrid[static_cast<std::size_t>(row)];
    if (col < 0 || static_cast<std::size_t>(col) >= cells.size()) {
        return false;
    }
    cells[static_cast<std::size_t>(col)] = letter;
    return true;
}

char32_t LevelSaveData::Character(int row, int col) const {
    if (row < 0 || static_cast<std::size_t>(row) >= characterGrid.size()) {
        return NoCell;
    }
    const auto& cells = characterGrid[static_cast<std::size_t>(row)];
    if (col < 0 || static_cast<std::size_t>(col) >= cells.size()) {
        return NoCell;
    }
    return cells[static_cast<std::size_t>(col)];
}

// Claiming the same letter again also returns true; ask IsCoinClaimed beforehand to tell a first
// claim from a repeat.
bool LevelSaveData::ClaimCoin(const WordData& word, int letterIndex) {
    // Checked against the word before the lookup, so a bad index never leaves a new, empty claim
    // entry behind.
    if (letterIndex < 0 || static_cast<std::size_t>(letterIndex) >= word.LetterCount()) {
        return false;
    }
    Flags* flags = coinsClaimed.Find(word.Word());
    if (flags == nullptr) {
        flags = &coinsClaimed.Set(word.Word(), Flags(word.LetterCount(), false));
    }
    // An entry that was loaded or carried over may be shorter than the word: with 3 flags for a
    // 5-letter word, index 4 passes the first check and is stopped here.
    if (!ValidIndex(*flags, letterIndex)) {
        return false;
    }
    (*flags)[static_cast<std::size_t>(letterIndex)] = true;
    return true;
}

// A word with no entry has had no claim yet, so it reads as unclaimed.
bool LevelSaveData::IsCoinClaimed(std::string_view word, int letterIndex) const {
    const Flags* flags = coinsClaimed.Find(std::string(word));
    return flags != nullptr && ValidIndex(*flags, letterIndex) && (*flags)[static_cast<std::size_t>(letterIndex)];
}

} // namespace PTQ
