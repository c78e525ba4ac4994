#include "game/gameplay/WordCase.h"
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <unicode/uchar.h>
#include <unicode/ucasemap.h>
#include "engine/text/CodePoints.h"

namespace PTQ {

namespace {

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

// Opened once for the root locale; a const case map may be shared by threads.
const UCaseMap* RootCaseMap() {
    static const std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<UCaseMap, CaseMapCloser>(ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
    }();
    return map.get();
}

} // namespace

std::string WordCase::Lower(std::string_view word) {
    const UCaseMap* map = RootCaseMap();
    if (map == nullptr || word.size() > INT_MAX / 4 || IsLower(word)) {
        return std::string(word);
    }
    std::string lowered(word.size() + 8, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucasemap_utf8ToLower(map, lowered.data(), static_cast<int32_t>(lowered.size()),
                                                    word.data(), static_cast<int32_t>(word.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            lowered.assign(static_cast<std::size_t>(length), '\0');
            continue;
        }
        if (U_FAILURE(status)) {
            return std::string(word);
        }
        lowered.resize(static_cast<std::size_t>(length));
        return lowered;
    }
    return std::string(word);
}

// Every letter is its own simple lower case: the full mapping differs from the simple one only
// on letters that the simple one changes too.
bool WordCase::IsLower(std::string_view word) {
    for (std::size_t i = 0; i < word.size();) {
        const auto byte = static_cast<unsigned char>(word[i]);
        if (byte < 0x80) {
            if (byte >= 'A' && byte <= 'Z') {
                return false;
            }
            ++i;
            continue;
        }
        // Whole word lists are checked letter by letter: the small Latin and Cyrillic letters
        // (U+00E0-U+00FF, U+0430-U+045F) are known lower case without asking ICU.
        if (i + 1 < word.size()) {
            const auto next = static_cast<unsigned char>(word[i + 1]);
            if ((byte == 0xC3 && next >= 0xA0 && next <= 0xBF) || (byte == 0xD0 && next >= 0xB0 && next <= 0xBF) ||
                (byte == 0xD1 && next >= 0x80 && next <= 0x9F)) {
                i += 2;
                continue;
            }
        }
        const std::optional<char32_t> letter = engine::CodePoints::Decode(word, i);
        const auto c = static_cast<UChar32>(letter.value_or(0));
        if (!letter || u_tolower(c) != c) {
            return false;
        }
    }
    return true;
}

bool WordCase::HoldsInAnyCase(const std::vector<std::string>& words, std::string_view word) {
    const std::string wanted = Lower(word);
    return std::any_of(words.begin(), words.end(), [&](const std::string& each) { return Lower(each) == wanted; });
}

} // namespace PTQ
