#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "game/core/LanguageType.h"
#include "game/localization/LocalizationCollection.h"

namespace Tormelin::Localization {

// The long-lived owner of the language in force: picks it at start-up (the player's choice, or
// at first start the device's language), changes and stores it, and tells the game through the
// event hub. Its static operations are how the game looks texts up.
class LocalizationHandler : public engine::Component {
public:
    explicit LocalizationHandler(std::shared_ptr<LocalizationCollection> collection);

    static LocalizationHandler* Instance() { return instance; }
    // The collection the static operations read; null until a handler has been created.
    static const std::shared_ptr<LocalizationCollection>& SharedCollection() { return sharedCollection; }

    static LanguageType GetLanguageType();
    // The text in the language in force, or the id itself.
    static std::string GetLocalizedString(std::string_view id);
    static std::string GetHTPLocalizedString(std::string_view id);
    static std::string GetTranslationForLanguage(std::string_view key, LanguageType type);
    static std::string GetChapterName(std::size_t chapIndex);
    // Stores the choice and makes it the language in force.
    static void ChangeLanguage(LanguageType type);

private:
    void Awake() override;
    void OnDestroy() override;
    void SetupLanguage();
    void OnCollectionLanguageChanged();

    std::shared_ptr<LocalizationCollection> collection;

    static inline LocalizationHandler* instance = nullptr;
    static inline std::shared_ptr<LocalizationCollection> sharedCollection;
};

} // namespace Tormelin::Localization
