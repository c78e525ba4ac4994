/*
 * Fills one reusable row by writing the word to the text of its kind, switching that kind's panel
 * on and the other off, and then showing the row.
 */
#include "game/gameplay/ExtraWordPanelElement.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Text.h"
#include "game/core/LevelCatalogue.h"
#include "game/localization/LocalizationHandler.h"

namespace PTQ {

void ExtraWordPanelElement::Setup(bool isNewFound, std::string_view word) {
    const std::string_view language =
        LevelCatalogue::LanguageCode(Tormelin::Localization::LocalizationHandler::GetLanguageType());
    std::string shown = engine::TextCase::Upper(word, language);
    engine::Text* text = isNewFound ? newFoundTxt : alreadyFoundTxt;
    if (text != nullptr) {
        text->SetText(std::move(shown));
    }
    if (newFoundPanel != nullptr) {
        newFoundPanel->SetActive(isNewFound);
    }
    if (alreadyFoundPanel != nullptr) {
        alreadyFoundPanel->SetActive(!isNewFound);
    }
    // ExtraWords hides the rows before refilling its list, so a reused row must be switched on
    // again here.
    gameObject().SetActive(true);
}

} // namespace PTQ
