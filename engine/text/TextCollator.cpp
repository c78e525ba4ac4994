/*
 * Orders UTF-8 strings with an ICU collator, or by plain byte order when none could be made.
 * Shared collators live in a map inside For, filled on first request for each language.
 */
#include "engine/text/TextCollator.h"
#include <fmt/format.h>
#include <map>
#include <mutex>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include "engine/core/Log.h"

namespace engine {

const TextCollator& TextCollator::For(std::string_view language) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<TextCollator>, std::less<>> collators;
    // Covers lookup and insertion. The returned reference outlives the lock because entries are
    // never erased.
    const std::lock_guard lock(mutex);
    auto found = collators.find(language);
    if (found == collators.end()) {
        found = collators.emplace(std::string(language), std::make_unique<TextCollator>(language)).first;
    }
    return *found->second;
}

TextCollator::TextCollator(std::string_view language) : language(language) {
    UErrorCode status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale(this->language.c_str()), status));
    // ICU's warnings, such as falling back to its root rules for an unknown language, are not
    // failures and keep the collator.
    if (U_FAILURE(status) || !collator) {
        // Without a collator words still sort, by code point, so nothing shown is lost.
        Log::Error(fmt::format("[TextCollator] No collator for \"{}\": {}", this->language, u_errorName(status)));
        collator.reset();
    }
}

TextCollator::~TextCollator() = default;

int TextCollator::Compare(std::string_view a, std::string_view b) const {
    if (!collator) {
        // Byte order of well-formed UTF-8 is also code point order.
        return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator->compareUTF8(
        icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    return static_cast<int>(result);
}

} // namespace engine
