// Checks every level, chapter and word list the game ships.
#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>
#include "engine/core/LogCapture.h"
#include "engine/text/CodePoints.h"
#include "engine/text/TextCase.h"
#include "game/core/LevelCatalogue.h"
#include "tests/TestDataDir.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;

// Drives both the loading of the data and the list of test instances. A language added here also
// needs its letters in Alphabet, which otherwise falls back to a to z.
constexpr LanguageType kLanguages[] = {LanguageType::English, LanguageType::Russian, LanguageType::Portuguese};
// Limits only the lines printed; the total in the report still counts them all.
constexpr std::size_t kMostShownFaults = 20;
// Applies to rows and columns separately: 12x12 passes, 13x5 does not.
constexpr int kMaxBoardSide = 12;

std::string Code(LanguageType language) {
    return std::string(LevelCatalogue::LanguageCode(language));
}

// Gives the lines without their line feeds, and keeps empty lines in between. A file that does not
// open gives an empty list and no error, which for the dictionary fails the test of its size.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The letters a language's words may hold.
std::set<std::string> Alphabet(LanguageType language) {
    const char* letters = "abcdefghijklmnopqrstuvwxyz";
    if (language == LanguageType::Russian) {
        letters = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    } else if (language == LanguageType::Portuguese) {
        letters = "abcdefghijklmnopqrstuvwxyzàáâãçéêíóôõúü";
    }
    // Split into strings rather than chars, because a letter such as "ж" takes more than one byte.
    const auto split = engine::CodePoints::Split(letters);
    return {split.begin(), split.end()};
}

// Keeps repeated letters and sorts them, so "tea" and "eat" give equal sets while "tea" and "teat"
// do not. The parse test relies on this to use the set as a map key.
std::multiset<std::string> LetterSet(std::string_view text) {
    const auto letters = engine::CodePoints::Split(text);
    return {letters.begin(), letters.end()};
}

// Each letter may be used as often as it is present: "noon" needs two of "o", so the letters n, o,
// n do not spell it. An empty word passes.
bool SpelledFrom(std::string_view word, const std::multiset<std::string>& letters) {
    const auto needed = LetterSet(word);
    for (const std::string& letter : needed) {
        if (needed.count(letter) > letters.count(letter)) {
            return false;
        }
    }
    return true;
}

// Faults are collected per language and shown together, a few at most, so one bad rule does
// not bury the report.
class Faults {
public:
    void Add(std::string fault) { faults.push_back(std::move(fault)); }
    // With 25 faults the text says "25 faults" and lists the first 20, in the order they were
    // added.
    std::string Report() const {
        std::string text = fmt::format("{} faults", faults.size());
        for (std::size_t i = 0; i < faults.size() && i < kMostShownFaults; ++i) {
            text += "\n  " + faults[i];
        }
        return text;
    }
    bool Empty() const { return faults.empty(); }

private:
    std::vector<std::string> faults;
};

// What the tests need for one language. The tests hand out pointers to levels inside this
// catalogue, so it must stay in place once it is filled.
struct Shipped {
    LevelCatalogue catalogue;
    std::unordered_set<std::string> dictionary;
    std::unordered_set<std::string> blocked;
};

// Runs each test once per language over data that is loaded only once. SetUpTestSuite fills the
// static map for all languages before the first test, and the tests then reach it through Data()
// as const. Reading the catalogues and word lists again for each test would repeat the same work.
class ShippedDataTest : public ::testing::TestWithParam<LanguageType> {
protected:
    static void SetUpTestSuite() {
        for (const LanguageType language : kLanguages) {
            auto catalogue = LevelCatalogue::Load(DataDir() / "levels" / "catalogue.json");
            ASSERT_TRUE(catalogue.has_value());
            catalogue->Build(language);
            // The entry is made only after the catalogue has loaded. An assert above leaves this
            // function early, and the language then has no entry.
            Shipped& data = shipped[language];
            // Built first and moved afterwards, so the local catalogue must not be used below; the
            // word file is read through data.
            data.catalogue = std::move(*catalogue);
            ASSERT_TRUE(data.catalogue.wordFile.has_value());
            for (const std::string& word : ReadLines(data.catalogue.wordFile->path)) {
                data.dictionary.insert(word);
            }
            // The blocked words come from the tools folder of the source tree, not from the data
            // folder, with one file for each language code.
            const auto blockedFile = std::filesystem::path(GLYPHSTEAD_SOURCE_DIR) / "tools" / "levelgen" / "words" /
                                     (Code(language) + "-blocked.txt");
            for (const std::string& word : ReadLines(blockedFile)) {
                data.blocked.insert(word);
            }
        }
    }

    // at() throws for a language that was not loaded, where the [] operator would need a map that
    // may change and would add an empty entry.
    const Shipped& Data() const { return shipped.at(GetParam()); }
    std::string Language() const { return Code(GetParam()); }

    // Every level of the language: the chapters' first, then the challenge levels.
    std::vector<const LevelData*> AllLevels() const {
        // Holds pointers into the shared catalogue, so nothing is copied and they stay valid for
        // the whole test.
        std::vector<const LevelData*> levels;
        for (const PackInfo& pack : Data().catalogue.packInfos) {
            for (const LevelData& level : pack.LevelDatas()) {
                levels.push_back(&level);
            }
        }
        for (const LevelData& level : Data().catalogue.challengePack.LevelDatas()) {
            levels.push_back(&level);
        }
        return levels;
    }

    static inline std::map<LanguageType, Shipped> shipped;
};

TEST_P(ShippedDataTest, CatalogueHasTheTutorialAndEnoughChaptersAndLevels) {
    const LevelCatalogue& catalogue = Data().catalogue;
    // These two asserts guard the fixed indices used further down, which would read past the end
    // of a shorter catalogue.
    ASSERT_GE(catalogue.packInfos.size(), 41u) << "the tutorial chapter and at least 40 more";
    ASSERT_EQ(catalogue.packInfos[0].LevelDatas().size(), 1u) << "the tutorial chapter holds the tutorial level";
    // Level numbers start at 0 with the tutorial, so a highest number of 599 means 600 levels.
    EXPECT_GE(catalogue.maxLevelNumber + 1, 600);
    EXPECT_GE(catalogue.challengePack.LevelDatas().size(), 30u);
    for (const PackInfo& pack : catalogue.packInfos) {
        EXPECT_FALSE(pack.LevelDatas().empty()) << pack.packName;
    }
    const LevelData& tutorial = catalogue.packInfos[0].LevelDatas()[0];
    EXPECT_EQ(tutorial.GameLevelNumber(), 0);
    EXPECT_EQ(tutorial.LevelType(), LevelData::Type::Grid);
}

TEST_P(ShippedDataTest, EveryChapterIsNamedInEveryLanguageAndArtPacksAreShared) {
    const LevelCatalogue& catalogue = Data().catalogue;
    std::map<std::string, int> chaptersPerPack;
    std::set<std::string> packNames;
    for (std::size_t p = 0; p < catalogue.packInfos.size(); ++p) {
        const PackInfo& pack = catalogue.packInfos[p];
        EXPECT_FALSE(pack.packName.empty()) << p;
        // Compares the sanitized names, so two names that differ only in what sanitizing changes
        // still clash.
        EXPECT_TRUE(packNames.insert(pack.GetSanitizedPackName()).second) << pack.packName << " names two chapters";
        for (const LanguageType language : kLanguages) {
            EXPECT_FALSE(catalogue.ChapterName(p, language).empty()) << pack.packName << " in " << Code(language);
        }
        // Indices 0 to 3 are the tutorial and the first three chapters, which must not use an
        // asset bundle; all later ones must.
        if (p >= 4) {
            EXPECT_TRUE(pack.IsAssetBundle()) << pack.packName;
            ++chaptersPerPack[pack.assetBundleName];
        } else {
            EXPECT_FALSE(pack.IsAssetBundle()) << pack.packName;
        }
    }
    for (const auto& [bundle, chapters] : chaptersPerPack) {
        // A bundle named by a single chapter fails, as would a misspelt bundle name used once.
        EXPECT_GE(chapters, 2) << bundle << " is shared by groups of chapters";
    }
    for (const LanguageType language : kLanguages) {
        EXPECT_FALSE(catalogue.ChallengePackName(language).empty()) << Code(language);
    }
}

TEST_P(ShippedDataTest, DictionaryHoldsLowerCaseWordsOfTheLanguageOnly) {
    const auto alphabet = Alphabet(GetParam());
    Faults faults;
    const auto lines = ReadLines(Data().catalogue.wordFile->path);
    EXPECT_GT(lines.size(), 20000u);
    for (const std::string& word : lines) {
        // Text that is already lower case comes back unchanged, so any difference shows a capital.
        // The language is passed along with the word for the case rules.
        if (word.empty() || engine::TextCase::Lower(word, Language()) != word) {
            faults.Add(fmt::format("\"{}\" is not one lower-case word", word));
            continue;
        }
        for (const std::string& letter : engine::CodePoints::Split(word)) {
            // Also catches spaces, hyphens and digits, since the alphabet holds letters only.
            if (!alphabet.contains(letter)) {
                faults.Add(fmt::format("\"{}\" has \"{}\"", word, letter));
                // One foreign letter is enough to report the word; the break avoids a fault for
                // each further one.
                break;
            }
        }
        if (Data().blocked.contains(word)) {
            faults.Add(fmt::format("\"{}\" is on the offensive-word list", word));
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_P(ShippedDataTest, EveryLevelParsesAndItsWordsComeFromItsLettersAndTheDictionary) {
    Faults faults;
    std::set<std::string> ids;
    std::map<std::multiset<std::string>, std::string> letterSets;
    engine::LogCapture log;
    for (const LevelData* level : AllLevels()) {
        const std::string& id = level->Id();
        if (level->IsRejected() || level->Words().empty() || id.empty()) {
            faults.Add(fmt::format("level {} of pack {} does not load", level->LevelIndex(), level->PackIndex()));
            // The level is skipped after this, so that one broken file does not also bring faults
            // about its letters and words.
            continue;
        }
        if (!ids.insert(id).second) {
            faults.Add(fmt::format("{}: the id is used twice", id));
        }
        // Repeated letters count separately, so the size is the number of letters the player gets.
        const auto letters = LetterSet(level->Letters());
        if (letters.size() < 3 || letters.size() > 7) {
            faults.Add(fmt::format("{}: {} letters", id, letters.size()));
        }
        if (engine::TextCase::Lower(level->Letters(), Language()) != level->Letters()) {
            faults.Add(fmt::format("{}: letters \"{}\" are not lower case like the words", id, level->Letters()));
        }
        // emplace leaves an existing entry alone, so other is the first level with these letters
        // and the fault names both. Challenge levels come last in AllLevels, so they are compared
        // with the chapters too.
        if (const auto [other, fresh] = letterSets.emplace(letters, id); !fresh) {
            faults.Add(fmt::format("{} has the letter set of {}", id, other->second));
        }
        // Starts empty for each level: a word may come back in another level, but not twice in the
        // same one.
        std::set<std::string> seen;
        for (const WordData& word : level->Words()) {
            const std::string& text = word.Word();
            if (!seen.insert(text).second) {
                faults.Add(fmt::format("{}: \"{}\" twice", id, text));
            }
            if (word.LetterCount() < 3) {
                faults.Add(fmt::format("{}: \"{}\" is shorter than 3 letters", id, text));
            }
            if (engine::TextCase::Lower(text, Language()) != text) {
                faults.Add(fmt::format("{}: \"{}\" is not lower case like the letters", id, text));
            }
            if (!SpelledFrom(text, letters)) {
                faults.Add(fmt::format("{}: \"{}\" cannot be spelled from \"{}\"", id, text, level->Letters()));
            }
            if (!Data().dictionary.contains(text)) {
                faults.Add(fmt::format("{}: \"{}\" is not in the dictionary", id, text));
            }
            if (Data().blocked.contains(text)) {
                faults.Add(fmt::format("{}: \"{}\" is on the offensive-word list", id, text));
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Report();
    EXPECT_FALSE(log.Contains("[LevelData]")) << "no level file logs a fault when read";
}

// Crossing cells agree; words of one direction never share a cell; two letters side by side
// always belong to one word (so no touching and no running end to end); every word crosses
// another and the board is one piece.
void CheckCrossword(const LevelData& level, Faults& faults) {
    const std::string& id = level.Id();
    if (level.BoardRows() > kMaxBoardSide || level.BoardCols() > kMaxBoardSide) {
        faults.Add(fmt::format("{}: board {}x{}", id, level.BoardRows(), level.BoardCols()));
    }
    const auto& words = level.Words();
    // letters keeps the first letter written to each cell, and owners the indices of the words
    // that cover it. Both are keyed by row and column.
    std::map<std::pair<int, int>, std::string> letters;
    std::map<std::pair<int, int>, std::vector<std::size_t>> owners;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const WordData& word = words[w];
        for (std::size_t k = 0; k < word.LetterCount(); ++k) {
            const auto [r, c] = word.CellOf(static_cast<int>(k));
            const std::string letter = word.Letter(k);
            // When an earlier word already filled the cell, emplace keeps that letter and fresh is
            // false, so the two can be compared.
            const auto [cell, fresh] = letters.emplace(std::make_pair(r, c), letter);
            if (!fresh && cell->second != letter) {
                faults.Add(fmt::format("{}: cell {},{} is both {} and {}", id, r, c, cell->second, letter));
            }
            // owners holds only the words placed before this one, because the index is added after
            // the loop. So a word is not compared with itself, and a pair is looked at once for
            // each cell it shares.
            for (const std::size_t other : owners[{r, c}]) {
                if (words[other].IsVerticalOnBoard() == word.IsVerticalOnBoard()) {
                    faults.Add(fmt::format("{}: \"{}\" overlaps \"{}\"", id, word.Word(), words[other].Word()));
                }
            }
            owners[{r, c}].push_back(w);
        }
    }
    // True when one word covers both cells. It is asked only about cells that hold a letter, so
    // both have owners.
    auto shareWord = [&](std::pair<int, int> a, std::pair<int, int> b) {
        for (const std::size_t w : owners[a]) {
            const auto& other = owners[b];
            if (std::find(other.begin(), other.end(), w) != other.end()) {
                return true;
            }
        }
        return false;
    };
    for (const auto& [cell, letter] : letters) {
        // Looking only down and right visits each neighbouring pair once: cell 2,3 checks 3,3 and
        // 2,4, while its pair with 1,3 was checked from 1,3.
        for (const auto& next : {std::make_pair(cell.first + 1, cell.second), std::make_pair(cell.first, cell.second + 1)}) {
            if (letters.contains(next) && !shareWord(cell, next)) {
                faults.Add(fmt::format("{}: letters at {},{} and {},{} touch outside a word", id, cell.first,
                                       cell.second, next.first, next.second));
            }
        }
    }
    // Words joined by shared cells, walked from the first word.
    std::vector<bool> reached(words.size(), false);
    // Needs at least one word, since word 0 is marked without a check; the calling test skips
    // levels without words. The order of the walk does not matter, only which words it reaches.
    std::vector<std::size_t> queue{0};
    reached[0] = true;
    while (!queue.empty()) {
        const std::size_t w = queue.back();
        queue.pop_back();
        for (const auto& [cell, wordsThere] : owners) {
            if (std::find(wordsThere.begin(), wordsThere.end(), w) == wordsThere.end()) {
                continue;
            }
            for (const std::size_t other : wordsThere) {
                // Words are marked when they are queued, not when they are taken out, so each
                // enters the queue once and the walk ends.
                if (!reached[other]) {
                    reached[other] = true;
                    queue.push_back(other);
                }
            }
        }
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
        // With three words where the first crosses the second and the third stands alone, only the
        // third is still unmarked here. Two groups of crossing words also fail, with a fault for
        // each word outside the first word's group.
        if (!reached[w]) {
            faults.Add(fmt::format("{}: \"{}\" crosses no word of the board", id, words[w].Word()));
        }
    }
}

TEST_P(ShippedDataTest, GridLevelsAreRealCrosswordsAndListLevelsFitTheirColumns) {
    Faults faults;
    std::size_t grids = 0;
    std::size_t lists = 0;
    for (const LevelData* level : AllLevels()) {
        if (level->Words().empty()) {
            continue;  // reported by the parse test
        }
        if (level->LevelType() == LevelData::Type::Grid) {
            ++grids;
            CheckCrossword(*level, faults);
            continue;
        }
        ++lists;
        const std::size_t letters = engine::CodePoints::Length(level->Letters());
        // Seven letters leave room for 10 words, fewer letters for 15. So 12 words pass with six
        // letters and fail with seven.
        if (level->Words().size() > (letters >= 7 ? 10u : 15u)) {
            faults.Add(fmt::format("{}: {} words do not fit the list board", level->Id(), level->Words().size()));
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Report();
    EXPECT_GT(lists, 0u);
    // Each language must have some list levels, but more grids than lists.
    EXPECT_GT(grids, lists);
}

// The coin words of a level, with a fault for each coin letter outside its word.
int CoinWords(const LevelData& level, Faults& faults) {
    int coinWords = 0;
    for (const WordData& word : level.Words()) {
        // Counted before the index list is looked at, so a flagged word without a list still
        // counts as a coin word.
        coinWords += word.AwardCoins() ? 1 : 0;
        if (!word.CoinIndices()) {
            continue;
        }
        std::set<int> positions;
        for (const int index : *word.CoinIndices()) {
            // The insert runs only for an index inside the word and fails on a repeat. For a word
            // of five letters with the indices 0, 4, 4 and 5, the second 4 and the 5 are faults.
            if (index < 0 || index >= static_cast<int>(word.LetterCount()) || !positions.insert(index).second) {
                faults.Add(fmt::format("{}: coin letter {} of \"{}\"", level.Id(), index, word.Word()));
            }
        }
        // The flag and the list must agree: a flag with no usable position is a fault, and so is a
        // position without the flag.
        if (word.AwardCoins() != !positions.empty()) {
            faults.Add(fmt::format("{}: \"{}\" has coin letters without the coin flag or the reverse", level.Id(),
                                   word.Word()));
        }
    }
    return coinWords;
}

TEST_P(ShippedDataTest, CoinsFromTheSecondChapterOnLieInsideTheirWords) {
    Faults faults;
    const auto& packs = Data().catalogue.packInfos;
    for (std::size_t p = 0; p < packs.size(); ++p) {
        for (const LevelData& level : packs[p].LevelDatas()) {
            const int coinWords = CoinWords(level, faults);
            // Index 0 is the tutorial and 1 the first chapter, so coins may begin at index 2, and
            // from there on each level needs at least one coin word.
            if (p < 2 && coinWords > 0) {
                faults.Add(fmt::format("{}: coins before the second chapter", level.Id()));
            }
            if (p >= 2 && coinWords == 0) {
                faults.Add(fmt::format("{}: no coin word", level.Id()));
            }
        }
    }
    for (const LevelData& level : Data().catalogue.challengePack.LevelDatas()) {
        if (CoinWords(level, faults) == 0) {
            faults.Add(fmt::format("{}: no coin word for the challenge coins", level.Id()));
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Report();
}

TEST_P(ShippedDataTest, DifficultyRisesFromThreeLettersToSevenLettersAndTenWords) {
    const auto& packs = Data().catalogue.packInfos;
    // Three letters where a language has three common words in them, else four.
    for (const LevelData& level : packs[1].LevelDatas()) {
        EXPECT_EQ(level.Words().size(), 3u) << level.Id();
        EXPECT_LE(engine::CodePoints::Length(level.Letters()), 4u) << level.Id();
    }
    // The last five chapters, for example 36 to 40 of 41. The subtraction is unsigned and needs
    // five chapters or more, which the catalogue test asks for.
    for (std::size_t p = packs.size() - 5; p < packs.size(); ++p) {
        for (const LevelData& level : packs[p].LevelDatas()) {
            EXPECT_EQ(engine::CodePoints::Length(level.Letters()), 7u) << level.Id();
            EXPECT_GE(level.Words().size(), 10u) << level.Id();
        }
    }
}

TEST_P(ShippedDataTest, EditorCheckFindsEveryLevelFileValid) {
    engine::LogCapture log;
    const std::optional<LevelsCollectionData> files = Data().catalogue.ReadLevelFiles(GetParam());
    ASSERT_TRUE(files.has_value());
    // The result must be 0 and the closing message must be logged, so the returned count and the
    // log have to agree.
    EXPECT_EQ(files->CheckLevelFiles(), 0);
    EXPECT_TRUE(log.Contains("All files valid!"));
}

// Makes one instance of each test per language, named by its code. GoogleTest wants these names to
// be unique and made of letters, digits and underscores, so a code with a hyphen would not do.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedDataTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return Code(info.param); });

} // namespace
} // namespace PTQ
