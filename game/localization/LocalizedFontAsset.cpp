/*
 * Looks up the collection and the Text once in Awake, applies the font and look straight away, and
 * only then subscribes, so the first look and each later language change go through the same step.
 * The subscription is on the collection's own event, not on the game-wide one.
 */
#include "game/localization/LocalizedFontAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationHandler.h"
#include "game/localization/LocalizedFontLook.h"

namespace Tormelin::Localization {

LocalizedFontAsset::LocalizedFontAsset(FontType fontType, FontMaterialType materialType,
                                       std::shared_ptr<LocalizationCollection> localizationFile)
    : fontType(fontType), materialType(materialType), localizationFile(std::move(localizationFile)) {}

void LocalizedFontAsset::Awake() {
    if (localizationFile == nullptr) {
        localizationFile = LocalizationHandler::SharedCollection();
    }
    text = GetComponent<engine::Text>();
    // Nothing is subscribed unless both are present, because OnLanguageChanged dereferences them
    // without a check.
    if (localizationFile == nullptr || text == nullptr) {
        engine::Log::Error("[Localization] the font of " + gameObject().Name() + " has no " +
                           (text == nullptr ? "Text" : "tables") + " to follow");
        return;
    }
    OnLanguageChanged();
    localizationFile->OnLanguageChanged.Add(this, &LocalizedFontAsset::OnLanguageChanged);
}

void LocalizedFontAsset::OnDestroy() {
    // Awake can end with no collection at all, so the pointer is checked again before
    // unsubscribing.
    if (localizationFile != nullptr) {
        localizationFile->OnLanguageChanged.Remove(this, &LocalizedFontAsset::OnLanguageChanged);
    }
}

void LocalizedFontAsset::OnLanguageChanged() {
    LocalizedFontLook::Apply(*text, *localizationFile, fontType, materialType);
}

} // namespace Tormelin::Localization
