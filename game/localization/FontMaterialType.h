#pragma once
#include <optional>
#include <string_view>

namespace Tormelin::Localization {

// How a text is drawn in its font: plain, or with the drop shadow of the language's font.
enum class FontMaterialType { Normal = 0, DropShadow = 1 };

std::string_view FontMaterialTypeName(FontMaterialType type);
// The type of exactly that name, or nothing.
std::optional<FontMaterialType> ParseFontMaterialType(std::string_view name);

} // namespace Tormelin::Localization
