#include "game/gameplay/WordCase.h"
#include <algorithm>
#include <climits>
#include <memory>
#include <unicode/ucasemap.h>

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

bool IsLowerAscii(std::string_view word) {
    return std::none_of(word.begin(), word.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0x80) != 0 || (c >= 'A' && c <= 'Z');
    });
}

} // namespace

std::string WordCase::Lower(std::string_view word) {
    const UCaseMap* map = RootCaseMap();
    if (IsLowerAscii(word) || map == nullptr || word.size() > INT_MAX / 4) {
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

} // namespace PTQ
