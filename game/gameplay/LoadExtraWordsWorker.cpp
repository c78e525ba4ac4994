#include "game/gameplay/LoadExtraWordsWorker.h"
#include <algorithm>
#include <string_view>
#include "game/gameplay/WordCase.h"

namespace PTQ {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\v\f";
// How many lines pass between looks at a stop request.
constexpr int kLinesPerStopCheck = 4096;

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

void LoadExtraWordsWorker::Begin() {
    allWords = {};
    complete = false;
}

void LoadExtraWordsWorker::DoWork() {
    std::string_view text = wordFileContents;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    allWords.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string withoutReturns;
    int sinceCheck = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string_view line = piece;
        if (piece.find('\r') != std::string_view::npos) {
            withoutReturns.assign(piece);
            std::erase(withoutReturns, '\r');
            line = withoutReturns;
        }
        allWords.insert(WordCase::Lower(Trimmed(line)));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        if (++sinceCheck == kLinesPerStopCheck) {
            sinceCheck = 0;
            if (Stopping()) {
                return;
            }
        }
    }
    complete = true;
    Stop();
}

} // namespace PTQ
