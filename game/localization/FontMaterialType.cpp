/*
 * Converts between the two looks and the names stored in language tables; matching is exact and
 * case-sensitive, so "dropshadow" gives nothing, and a reader must handle that.
 */
#include "game/localization/FontMaterialType.h"

namespace Tormelin::Localization {

std::string_view FontMaterialTypeName(FontMaterialType type) {
    return type == FontMaterialType::DropShadow ? "DropShadow" : "Normal";
}

std::optional<FontMaterialType> ParseFontMaterialType(std::string_view name) {
    if (name == "Normal") {
        return FontMaterialType::Normal;
    }
    if (name == "DropShadow") {
        return FontMaterialType::DropShadow;
    }
    return std::nullopt;
}

} // namespace Tormelin::Localization
