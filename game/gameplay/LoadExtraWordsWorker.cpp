/*
 * Splits a word file into lines and collects them, trimmed and in lower case, in a word set. Begin
 * must run first: it moves the file's text into the set, and DoWork then reads that text through
 * views. A stop request leaves an empty set and complete false.
 */
#include "game/gameplay/LoadExtraWordsWorker.h"
#include <algorithm>
#include <string_view>
#include "game/gameplay/WordCase.h"

namespace PTQ {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\v\f";
constexpr std::string_view kBlanksAndReturns = " \t\v\f\r";
// How many lines pass between looks at a stop request.
constexpr int kLinesPerStopCheck = 4096;

// For " ab " the first kept position is 1 and the last 2, giving length 2. All-blank text returns
// an empty view.
std::string_view Trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

void LoadExtraWordsWorker::Begin() {
    allWords = WordSet(std::move(wordFileContents));
    complete = false;
}

void LoadExtraWordsWorker::DoWork() {
    std::string_view text = allWords.Text();
    // The mark is not among the trimmed blanks and would otherwise stay attached to the first
    // word.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // One more than the line breaks, as the last line may have none.
    allWords.Reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string withoutReturns;
    int sinceCheck = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A return is dropped wherever it stands; most stand at the line's end and cost no copy.
        std::string_view line = Trimmed(piece, kBlanksAndReturns);
        if (line.find('\r') != std::string_view::npos) {
            // Starts again from the untrimmed piece, so "a\rb" becomes "ab"; blanks at the ends
            // are trimmed once more.
            withoutReturns.assign(piece);
            std::erase(withoutReturns, '\r');
            line = Trimmed(withoutReturns, kBlanks);
        }
        if (WordCase::IsLower(line)) {
            allWords.Add(line);
        } else {
            allWords.Add(WordCase::Lower(line));
        }
        if (end == std::string_view::npos) {
            break;
        }
        // May equal the text's length after a final line break; the next piece is then empty and
        // the loop ends.
        start = end + 1;
        if (++sinceCheck == kLinesPerStopCheck) {
            sinceCheck = 0;
            if (Stopping()) {
                allWords = WordSet();
                return;
            }
        }
    }
    complete = true;
    Stop();
}

} // namespace PTQ
