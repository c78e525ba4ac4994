#pragma once
#include <optional>
#include <string_view>

namespace Tormelin::Localization {

// The weights a language's text may be set in; stored by name in the tables.
enum class FontType { Black = 0, Bold = 1, Regular = 2, Medium = 3, Thin = 4 };

std::string_view FontTypeName(FontType type);
// The type of exactly that name, or nothing.
std::optional<FontType> ParseFontType(std::string_view name);

} // namespace Tormelin::Localization
