/*
 * Turns a font type and look into settings on a Text. Both Apply overloads fetch the font and the
 * material name from the collection, one without naming a language and one for the language given,
 * and Put writes the results.
 */
#include "game/localization/LocalizedFontLook.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace Tormelin::Localization {

void LocalizedFontLook::Apply(engine::Text& text, const LocalizationCollection& collection, FontType fontType,
                              FontMaterialType materialType) {
    Put(text, collection.GetFontFile(fontType), collection.GetFontMaterial(fontType, materialType));
}

void LocalizedFontLook::Apply(engine::Text& text, const LocalizationCollection& collection, FontType fontType,
                              FontMaterialType materialType, LanguageType language) {
    Put(text, collection.GetFontFile(fontType, language), collection.GetFontMaterial(fontType, materialType, language));
}

void LocalizedFontLook::Put(engine::Text& text, const FontAsset& font, const std::string& material) {
    text.SetFace(font.face, font.weight);
    // The current offset and colour are passed back unchanged, so an empty material only switches
    // the shadow off.
    if (material.empty()) {
        text.SetShadow(false, text.Style().shadowOffset, text.Style().shadowColor);
        return;
    }
    const engine::Theme::Shadow shadow = engine::Theme::Active().ShadowOf(material);
    text.SetShadow(true, shadow.offset, shadow.color);
}

} // namespace Tormelin::Localization
