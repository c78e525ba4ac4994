#pragma once
#include <string>
#include "game/localization/FontMaterialType.h"

namespace Tormelin::Localization {

// A look of a language's font. The material names a shadow of the theme; empty draws no shadow.
struct LocalizeFontMatData {
    FontMaterialType matType = FontMaterialType::Normal;
    std::string material;
};

} // namespace Tormelin::Localization
