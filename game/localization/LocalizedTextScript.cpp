/*
 * Resolves a text id through a collection and writes both the words and their font to a Text.
 * Awake finds the collection and the Text, shows the text once and then follows the collection's
 * event. A preview takes a separate path that names its own language.
 */
#include "game/localization/LocalizedTextScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationHandler.h"
#include "game/localization/LocalizedFontLook.h"

namespace Tormelin::Localization {

LocalizedTextScript::LocalizedTextScript(std::string id, FontType fontType, FontMaterialType materialType,
                                         std::shared_ptr<LocalizationCollection> localizationFile)
    : wordData{std::move(id), {}}, localizationFile(std::move(localizationFile)), fontType(fontType),
      materialType(materialType) {}

void LocalizedTextScript::Awake() {
    if (localizationFile == nullptr) {
        localizationFile = LocalizationHandler::SharedCollection();
    }
    text = GetComponent<engine::Text>();
    if (localizationFile == nullptr || text == nullptr) {
        engine::Log::Error("[Localization] \"" + wordData.id + "\" on " + gameObject().Name() +
                           " has no " + (text == nullptr ? "Text" : "tables") + " to show it");
        return;
    }
    OnLanguageChanged();
    localizationFile->OnLanguageChanged.Add(this, &LocalizedTextScript::OnLanguageChanged);
}

void LocalizedTextScript::OnDestroy() {
    if (localizationFile != nullptr) {
        localizationFile->OnLanguageChanged.Remove(this, &LocalizedTextScript::OnLanguageChanged);
    }
}

// Runs only after Awake has found both pointers, so it checks neither. The translation is kept in
// wordData, which makes WordData() agree with what was last set here.
void LocalizedTextScript::OnLanguageChanged() {
    wordData.translatedWord = localizationFile->TranslateThis(wordData.id);
    LocalizedFontLook::Apply(*text, *localizationFile, fontType, materialType);
    text->SetText(wordData.translatedWord);
}

// Does nothing until Awake has found the Text. wordData is left alone, so the next
// OnLanguageChanged replaces the preview with the regular text.
void LocalizedTextScript::UpdatePreviewText(LanguageType type) {
    if (localizationFile == nullptr || text == nullptr) {
        return;
    }
    LocalizedFontLook::Apply(*text, *localizationFile, fontType, materialType, type);
    text->SetText(localizationFile->TranslateThis(wordData.id, type));
}

} // namespace Tormelin::Localization
