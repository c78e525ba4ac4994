/*
 * Builds one language's word tables from text files with a word on each line. Load reads the
 * blocked words, then the dictionary, whose letters define the alphabet, and last the common
 * words, because filtering and packing those needs both earlier results. Make turns a text into
 * letters, bag and sorted key through the numbered alphabet.
 */
#include "tools/levelgen/WordList.h"
#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <stdexcept>
#include "engine/text/CodePoints.h"
#include "engine/text/TextCase.h"

namespace PTQ::Tools {

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) {
        throw std::runtime_error(fmt::format("cannot read {}", file.string()));
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        // A file with CRLF endings can leave the carriage return on the line, where it would count
        // as a letter.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace

WordList WordList::Load(const std::filesystem::path& dictionaryFile, const std::filesystem::path& commonFile,
                        const std::filesystem::path& blockedFile, const std::string& language) {
    WordList list;
    list.language = language;
    for (std::string& word : ReadLines(blockedFile)) {
        list.blocked.insert(engine::TextCase::Lower(word, language));
    }
    std::vector<std::string> letters;
    for (std::string& word : ReadLines(dictionaryFile)) {
        for (std::string& letter : engine::CodePoints::Split(word)) {
            if (!list.alphabet.contains(letter)) {
                letters.push_back(letter);
                // The 0 just marks the letter as seen; its index is set after the sort.
                list.alphabet.emplace(letter, 0);
            }
        }
        list.dictionary.insert(std::move(word));
    }
    // Number the alphabet in sorted order so the bags do not depend on the dictionary's order.
    std::sort(letters.begin(), letters.end());
    if (letters.size() > LetterBag::kAlphabetSize) {
        throw std::runtime_error(fmt::format("{} has {} letters; the generator holds {}", dictionaryFile.string(),
                                             letters.size(), LetterBag::kAlphabetSize));
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        list.alphabet[letters[i]] = i;
    }
    for (const std::string& word : ReadLines(commonFile)) {
        // A common word missing from the dictionary is dropped silently. This also keeps Make from
        // throwing here, as each dictionary letter has a number.
        if (list.dictionary.contains(word) && !list.blocked.contains(word)) {
            list.common.push_back(list.Make(word));
        }
    }
    return list;
}

WordList::Word WordList::Make(const std::string& text) const {
    Word word{text, engine::CodePoints::Split(text), {}, {}};
    // Sorting makes the key independent of spelling: "tea" and "eat" both give "aet".
    std::vector<std::string> sorted = word.letters;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& letter : sorted) {
        const auto found = alphabet.find(letter);
        if (found == alphabet.end()) {
            throw std::runtime_error(fmt::format("\"{}\" has a letter outside the {} alphabet", text, language));
        }
        word.bag.Add(found->second);
        word.letterSetKey += letter;
    }
    return word;
}

} // namespace PTQ::Tools
