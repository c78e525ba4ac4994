/*
 * Converts font weights to and from their stored names by scanning one shared table, so the two
 * directions cannot disagree.
 */
#include "game/localization/FontType.h"
#include <array>
#include <utility>

namespace Tormelin::Localization {

namespace {

// A new enumerator needs a row here and a larger array size; without a row it would be written out
// as "Regular".
constexpr std::array<std::pair<FontType, std::string_view>, 5> names{{
    {FontType::Black, "Black"},
    {FontType::Bold, "Bold"},
    {FontType::Regular, "Regular"},
    {FontType::Medium, "Medium"},
    {FontType::Thin, "Thin"},
}};

} // namespace

std::string_view FontTypeName(FontType type) {
    for (const auto& [value, name] : names) {
        if (value == type) {
            return name;
        }
    }
    return "Regular";
}

std::optional<FontType> ParseFontType(std::string_view name) {
    for (const auto& [value, text] : names) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Tormelin::Localization
