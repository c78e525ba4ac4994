#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "tools/levelgen/LetterBag.h"

namespace PTQ::Tools {

// One language's words as the generator sees them: the shipped dictionary, the common words
// (most frequent first) that boards are made of, and the offensive words kept off both.
class WordList {
public:
    struct Word {
        std::string text;
        std::vector<std::string> letters;
        LetterBag bag;
        // Sorted letters: two words share a letter set exactly when their keys are equal.
        std::string letterSetKey;
    };

    // Reads data/dictionaries/<language>.txt and tools/levelgen/words/<language>-*.txt.
    // Throws std::runtime_error when a file is missing or a word has letters outside the
    // dictionary's alphabet.
    static WordList Load(const std::filesystem::path& dictionaryFile, const std::filesystem::path& commonFile,
                         const std::filesystem::path& blockedFile, const std::string& language);

    const std::string& Language() const { return language; }
    const std::vector<Word>& Common() const { return common; }
    bool InDictionary(const std::string& word) const { return dictionary.contains(word); }
    bool IsBlocked(const std::string& word) const { return blocked.contains(word); }
    std::size_t DictionarySize() const { return dictionary.size(); }
    Word Make(const std::string& text) const;

private:
    std::string language;
    std::unordered_set<std::string> dictionary;
    std::unordered_set<std::string> blocked;
    std::unordered_map<std::string, std::size_t> alphabet;
    std::vector<Word> common;
};

} // namespace PTQ::Tools
