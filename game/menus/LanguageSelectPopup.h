#pragma once
#include <vector>
#include "engine/core/Template.h"
#include "game/core/LanguageType.h"
#include "game/menus/LanguageUIData.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace engine {
class GameObject;
}

namespace Tormelin::Localization {
class LocalizedTextScript;
}

namespace PTQ {

class LanguageButtonUI;

// "language_select_popup": one row per offered language. Pointing at a row previews the
// popup's own texts in that language; confirming changes the language and shows the short
// loading popup. Nothing is stored until the player confirms.
class LanguageSelectPopup : public Popup {
public:
    using LanguageUIData = PTQ::LanguageUIData;

    std::vector<LanguageUIData> languages;
    std::vector<LanguageButtonUI*> languageButtons;
    // Built with exactly one row, the pattern of the others.
    engine::GameObject* languageListParent = nullptr;
    Tormelin::Localization::LanguageType selectedLanguage = Tormelin::Localization::LanguageType::English;
    // The title and the confirm button.
    std::vector<Tormelin::Localization::LocalizedTextScript*> txtElements;

    static engine::Template MakeTemplate(std::vector<LanguageUIData> languages, const PopupTuning& tuning = {});

    using Popup::Show;
    void Show(const UIData& inputData, PopupClosed closeCallback) override;
    void OnLanguageSelected(Tormelin::Localization::LanguageType type);
    void OnConfirmClicked();
    void ClosePopup();

private:
    void BuildButtons();
    void ApplyHighlight();

    engine::Template rowTemplate;
};

} // namespace PTQ
