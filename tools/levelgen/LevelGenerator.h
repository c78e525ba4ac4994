#pragma once
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "tools/levelgen/Crossword.h"
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/SeededRandom.h"
#include "tools/levelgen/WordList.h"

namespace PTQ::Tools {

// Writes every level file of one language: the tutorial level, the chapters along the
// difficulty curve, the challenge levels and the two collections that list them. The same
// word lists and seed always give byte-identical files.
class LevelGenerator {
public:
    struct BoardWord {
        std::string text;
        bool awardCoins = false;
        bool vertical = false;
        int row = 0;
        int col = 0;
        std::vector<int> coinIndices;
    };
    struct Level {
        std::string id;
        bool list = false;
        std::string letters;
        int rows = 0;
        int cols = 0;
        std::vector<BoardWord> words;
        std::string drawing;
    };
    struct Summary {
        std::vector<std::vector<Level>> chapters;  // chapter 0 holds the tutorial level
        std::vector<Level> challenges;
    };

    LevelGenerator(const WordList& words, std::uint64_t seed);

    // Makes the levels of chapterCount chapters (the tutorial chapter included). Throws
    // std::runtime_error when the word lists cannot fill a level.
    Summary Generate(std::size_t chapterCount);
    // Replaces <levelsFolder>/<language>/ with the summary's files.
    void Write(const Summary& summary, const std::filesystem::path& levelsFolder) const;

private:
    std::optional<Level> MakeLevel(const LevelPlan& plan, const std::string& id);
    std::optional<Level> TryBase(std::size_t base, const LevelPlan& plan, const std::string& id);
    const std::vector<std::size_t>& Subwords(std::size_t base);
    void AddCoins(Level& level, const LevelPlan& plan, SeededRandom& random) const;
    std::string ShuffledLetters(const WordList::Word& base, SeededRandom& random) const;

    const WordList& words;
    std::uint64_t seed;
    std::vector<std::vector<std::size_t>> basesByLength;
    std::vector<std::optional<std::vector<std::size_t>>> subwords;
    // The fewest board words a base has failed to lay out; it is not tried for that many again.
    std::vector<std::size_t> failedAt;
    std::set<std::string> usedLetterSets;
};

} // namespace PTQ::Tools
