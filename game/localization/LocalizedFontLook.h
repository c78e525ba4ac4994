#pragma once
#include "game/core/LanguageType.h"
#include "game/localization/FontMaterialType.h"
#include "game/localization/FontType.h"
#include "game/localization/LocalizationCollection.h"

namespace engine {
class Text;
}

namespace Tormelin::Localization {

// Puts a language's font and look on a text: the face and weight, and the theme shadow its
// material names (none when it names none).
class LocalizedFontLook {
public:
    static void Apply(engine::Text& text, const LocalizationCollection& collection, FontType fontType,
                      FontMaterialType materialType);
    static void Apply(engine::Text& text, const LocalizationCollection& collection, FontType fontType,
                      FontMaterialType materialType, LanguageType language);

private:
    static void Put(engine::Text& text, const FontAsset& font, const std::string& material);
};

} // namespace Tormelin::Localization
