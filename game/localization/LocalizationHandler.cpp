/*
 * Connects the language tables to the saved preferences, the device language and the game's event
 * hub. The first handler to awake publishes its collection for the static lookups, listens to it,
 * and then applies the saved or detected language. A change travels from ChangeLanguage to the
 * collection, whose event calls back here to store the choice and inform the game. Before the
 * first handler awakes and after it is destroyed, the static lookups return ids, an empty chapter
 * name or English.
 */
#include "game/localization/LocalizationHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "game/core/Debugger.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"

namespace Tormelin::Localization {

namespace {

// The code is compared whole, so any other value, an empty one included, gives English.
LanguageType FromSystemLanguage(std::string_view code) {
    if (code == "pt") {
        return LanguageType::Portuguese;
    }
    if (code == "ru") {
        return LanguageType::Russian;
    }
    return LanguageType::English;
}

} // namespace

LocalizationHandler::LocalizationHandler(std::shared_ptr<LocalizationCollection> collection)
    : collection(std::move(collection)) {}

void LocalizationHandler::Awake() {
    // Returning before instance is set also keeps OnDestroy from using the null collection.
    if (collection == nullptr) {
        engine::Log::Error("[Localization] the handler was made without its tables");
        return;
    }
    if (instance != nullptr) {
        Destroy(gameObject());
    } else {
        instance = this;
        engine::SceneManager::DontDestroyOnLoad(gameObject());
        sharedCollection = collection;
        // Must precede SetupLanguage, whose language change would otherwise be neither stored nor
        // announced to the game.
        collection->OnLanguageChanged.Add(this, &LocalizationHandler::OnCollectionLanguageChanged);
        // The function captures no handler and goes through the static lookup, so it still has an
        // answer once the collection is gone.
        PTQ::GameConstants::localizedText = [](std::string_view key) { return GetLocalizedString(key); };
    }
    // A copy on its way out still applies the saved language, as the first one did.
    SetupLanguage();
}

void LocalizationHandler::OnDestroy() {
    // A surplus handler, or one made without tables, must not take down the registrations of the
    // handler in charge.
    if (instance != this) {
        return;
    }
    collection->OnLanguageChanged.Remove(this, &LocalizationHandler::OnCollectionLanguageChanged);
    PTQ::GameConstants::localizedText = nullptr;
    instance = nullptr;
    sharedCollection.reset();
}

void LocalizationHandler::SetupLanguage() {
    // Read before the language changes, because the listener sets this flag during ChangeLanguage.
    // The detected language therefore counts as chosen at the next start, and detection and its
    // analytics event are not repeated.
    const bool chosen = PTQ::Preferences::HasLanguageSelected();
    const std::string systemLanguage = engine::Device::SystemLanguage();
    Debugger::Log("hasLanguageSelected:" + Debugger::ToText(chosen) + " language:" + systemLanguage);
    if (chosen) {
        collection->ChangeLanguage(PTQ::Preferences::GameLanguage());
        return;
    }
    const LanguageType language = FromSystemLanguage(systemLanguage);
    collection->ChangeLanguage(language);
    PTQ::GameEvents::TextParameters parameters;
    parameters.Set("language_name", std::string(LocalizationCollection::LanguageName(language)));
    PTQ::GameEvents::LogAnalyticsEvent("auto_selected_language", parameters);
}

// Runs for changes made directly on the collection too, such as EditorLanguageChange. The
// preferences are written before the event goes out, so a listener reading them finds the new
// language.
void LocalizationHandler::OnCollectionLanguageChanged() {
    const LanguageType language = collection->Language();
    PTQ::Preferences::SetHasLanguageSelected(true);
    PTQ::Preferences::SetGameLanguage(language);
    PTQ::GameEvents::ChangeLanguage(language);
}

LanguageType LocalizationHandler::GetLanguageType() {
    return sharedCollection != nullptr ? sharedCollection->Language() : LanguageType::English;
}

std::string LocalizationHandler::GetLocalizedString(std::string_view id) {
    return sharedCollection != nullptr ? sharedCollection->TranslateThis(id) : std::string(id);
}

std::string LocalizationHandler::GetHTPLocalizedString(std::string_view id) {
    return sharedCollection != nullptr ? sharedCollection->TranslateHTP(id) : std::string(id);
}

std::string LocalizationHandler::GetTranslationForLanguage(std::string_view key, LanguageType type) {
    return sharedCollection != nullptr ? sharedCollection->TranslateThis(key, type) : std::string(key);
}

std::string LocalizationHandler::GetChapterName(std::size_t chapIndex) {
    return sharedCollection != nullptr ? sharedCollection->GetChapterName(chapIndex) : std::string();
}

void LocalizationHandler::ChangeLanguage(LanguageType type) {
    // Stored before the check for tables, so the choice is kept for the next start even when
    // nothing can be switched now. With tables present, the listener writes the same values again
    // and announces the change.
    PTQ::Preferences::SetHasLanguageSelected(true);
    PTQ::Preferences::SetGameLanguage(type);
    if (sharedCollection == nullptr) {
        engine::Log::Error("[Localization] no tables to change the language of");
        return;
    }
    sharedCollection->ChangeLanguage(type);
}

} // namespace Tormelin::Localization
