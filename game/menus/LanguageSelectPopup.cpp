/*
 * Lets the player try out languages in a popup and applies the choice on confirmation. The
 * template builds the panel with one row; Show takes the current language as the selection, has
 * BuildButtons complete and wire the rows, then highlights. A row tap comes back as
 * OnLanguageSelected, which changes selectedLanguage and the preview but not the game's language.
 * OnConfirmClicked compares the selection with the current language and, if they differ, changes,
 * saves, logs and opens the loading popup.
 */
#include "game/menus/LanguageSelectPopup.h"
#include <algorithm>
#include <any>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/GameEvents.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/menus/LanguageButtonUI.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;
using Tormelin::Localization::LocalizedTextScript;

constexpr const char* kLanguageGlyph = "\xEE\xA2\x94";
constexpr float kRowHeight = 150.0f;
constexpr float kRowSpacing = 30.0f;
constexpr float kListTop = 300.0f;
constexpr float kPanelWidth = 880.0f;
// Title and badge above the rows, the confirm button below them.
constexpr float kPanelChrome = 560.0f;

LocalizedTextScript* LocalizedOn(const engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<LocalizedTextScript>() : nullptr;
}

} // namespace

engine::Template LanguageSelectPopup::MakeTemplate(std::vector<LanguageUIData> languages, const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::languageSelectPopup), [languages, tuning](engine::GameObject& root) {
        LanguageSelectPopup& popup = root.AddComponent<LanguageSelectPopup>();
        popup.canAndroidBackClosePopup = true;
        popup.languages = languages;
        popup.rowTemplate = LanguageButtonUI::MakeTemplate();
        const float rows = static_cast<float>(languages.size());
        // Gaps lie between rows, so there is one fewer than there are rows: three rows need 3 *
        // 150 + 2 * 30 = 510, which makes the panel 560 + 510 = 1070 high. The max keeps an empty
        // list from adding a negative gap.
        const float listHeight = rows * kRowHeight + std::max(rows - 1.0f, 0.0f) * kRowSpacing;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {kPanelWidth, kPanelChrome + listHeight});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kLanguageGlyph);
        engine::Text& title = PopupLayout::Title(panel, "language_select_title");

        const engine::UIBuilder list = panel.Child("LanguageList");
        list.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -kListTop}).Size({kPanelWidth - 160.0f, listHeight});
        engine::VerticalLayoutGroup& column = list.AddColumn(kRowSpacing);
        column.controlChildHeight = false;
        popup.languageListParent = &list.Object();
        popup.rowTemplate.Instantiate(popup.languageListParent);

        engine::Button& confirm = PopupLayout::Button(panel, "language_select_confirm", "primaryButton", 70.0f, 150.0f);
        confirm.gameObject().SetName("btn_confirm");
        confirm.onClick.AddListener(popup.Token(), [&popup] { popup.OnConfirmClicked(); });
        PopupLayout::CloseButton(panel).onClick.AddListener(popup.Token(), [&popup] { popup.ClosePopup(); });

        // FindChild can yield null, which LocalizedOn passes on, so txtElements gets no null
        // entries and ApplyHighlight can use them unchecked.
        for (const engine::GameObject* text : {&title.gameObject(), confirm.gameObject().FindChild("Label")}) {
            if (LocalizedTextScript* localized = LocalizedOn(text)) {
                popup.txtElements.push_back(localized);
            }
        }
    });
}

void LanguageSelectPopup::Show(const UIData& inputData, PopupClosed closeCallback) {
    // Read before the base call, which can change it. A Show on a popup that is already open must
    // not reset the language the player has highlighted.
    const bool wasShowing = IsShowing();
    Popup::Show(inputData, std::move(closeCallback));
    if (wasShowing) {
        return;
    }
    selectedLanguage = LocalizationHandler::GetLanguageType();
    BuildButtons();
    ApplyHighlight();
}

void LanguageSelectPopup::BuildButtons() {
    if (languageListParent == nullptr) {
        return;
    }
    // Empty on the first Show, while later ones find the rows already there. With three languages
    // the first Show adopts the template's row and instantiates two more; the next instantiates
    // none but repeats Setup on them.
    if (languageButtons.empty()) {
        const std::vector<engine::GameObject*> rows = languageListParent->Children();
        if (!rows.empty()) {
            if (LanguageButtonUI* button = rows.front()->GetComponent<LanguageButtonUI>()) {
                languageButtons.push_back(button);
            }
        }
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (i >= languageButtons.size()) {
            engine::GameObject& copy = rowTemplate.Instantiate(languageListParent);
            languageButtons.push_back(copy.GetComponent<LanguageButtonUI>());
        }
        // The row keeps this callback, so the token is checked before the popup is touched, in
        // case it is gone by then.
        languageButtons[i]->Setup(languages[i], [this, alive = Token()](LanguageType type) {
            if (alive.Alive()) {
                OnLanguageSelected(type);
            }
        });
    }
}

void LanguageSelectPopup::ApplyHighlight() {
    // If the selected language is not among those offered, no row is ticked, and confirming
    // without a tap just closes the popup.
    for (std::size_t i = 0; i < languageButtons.size() && i < languages.size(); ++i) {
        languageButtons[i]->SetState(languages[i].languageType == selectedLanguage);
    }
    for (LocalizedTextScript* text : txtElements) {
        text->UpdatePreviewText(selectedLanguage);
    }
}

void LanguageSelectPopup::OnLanguageSelected(LanguageType type) {
    selectedLanguage = type;
    ApplyHighlight();
}

void LanguageSelectPopup::OnConfirmClicked() {
    // A second tap while the panel closes must not change the language twice.
    if (!IsShowing()) {
        return;
    }
    if (selectedLanguage == LocalizationHandler::GetLanguageType()) {
        Hide(false);
        return;
    }
    const LanguageType chosen = selectedLanguage;
    // Must come before the save below, which would otherwise write the settings without the new
    // choice.
    LocalizationHandler::ChangeLanguage(chosen);
    // On disk at once, so a game killed right after does not come back in the old language.
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        store->Save();
    }
    GameEvents::TextParameters parameters;
    parameters.Set("language_name", std::string(LocalizationCollection::LanguageName(chosen)));
    GameEvents::LogAnalyticsEvent("language_select", parameters);
    Hide(false);
    if (PopupManager* manager = PopupManager::Instance()) {
        // The language travels inside a std::any, so the receiver must cast it back to exactly
        // LanguageType.
        manager->Show(PopupIDs::languageLoadingPopup, UIData{std::vector<std::any>{chosen}});
    }
}

void LanguageSelectPopup::ClosePopup() {
    // A highlighted but unconfirmed language is dropped: the next Show starts again from the
    // current one.
    Hide(true);
}

} // namespace PTQ
