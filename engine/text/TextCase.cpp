/*
 * Converts UTF-8 to ICU's UTF-16 strings, maps case there over the whole text and converts back.
 * The result can differ in length from the input: "ß" in upper case becomes "SS".
 */
#include "engine/text/TextCase.h"
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

namespace engine {

namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::Locale LocaleOf(std::string_view language) {
    // The copy supplies the closing zero that a string_view need not have.
    return icu::Locale(std::string(language).c_str());
}

} // namespace

std::string TextCase::Upper(std::string_view text, std::string_view language) {
    return ToUtf8(FromUtf8(text).toUpper(LocaleOf(language)));
}

std::string TextCase::Lower(std::string_view text, std::string_view language) {
    return ToUtf8(FromUtf8(text).toLower(LocaleOf(language)));
}

std::string TextCase::Fold(std::string_view text) {
    return ToUtf8(FromUtf8(text).foldCase(U_FOLD_CASE_DEFAULT));
}

bool TextCase::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Compares folded forms without a language, so "Straße" equals "STRASSE".
    return FromUtf8(a).caseCompare(FromUtf8(b), U_FOLD_CASE_DEFAULT) == 0;
}

} // namespace engine
