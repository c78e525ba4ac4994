/*
 * Builds and runs one letter tile. A template made from the wheel's data lays out the tile's face,
 * indicator and text; the wheel then gives each tile its letter and font and switches its look as
 * it is chosen or let go. A press reaches the tile through OnMouseDown, which passes it on to the
 * callback the wheel has set.
 */
#include "game/gameplay/LetterUI.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextCase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/LevelCatalogue.h"
#include "game/gameplay/LetterWheelData.h"
#include "game/localization/LocalizationHandler.h"
#include "game/localization/LocalizedFontLook.h"

namespace PTQ {

using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizationHandler;
using Tormelin::Localization::LocalizedFontLook;

engine::Template LetterUI::MakeTemplate(const LetterWheelData& data) {
    // Copied out of data because the builder below can run later, when data may be gone.
    const float side = data.tileSize;
    return engine::Template("LetterUI", [side](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder tile(root);
        tile.Size({side, side});
        engine::Image& face = tile.Child("Face").Stretch().AddCircle(theme.Palette("tile"));
        face.SetShadow({0, 8}, theme.ShadowOf("button").color);
        engine::Image& indicator = tile.Child("SelectedIndicator").Stretch().AddCircle(engine::Color::White());
        indicator.SetGradient(theme.GradientOf("primaryButton"));
        // The indicator and the letter let presses through to the face under them, whose parent
        // carries the LetterUI the wheel looks for.
        indicator.SetRaycastTarget(false);
        indicator.gameObject().SetActive(false);
        engine::Text& text = tile.Child("Letter").Stretch().AddLabel("", "tileLetter");
        text.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        // A tile with a side of 200 gets a font size of 110.
        text.SetFontSize(side * 0.55f);
        text.SetRaycastTarget(false);
        LetterUI& letter = root.AddComponent<LetterUI>();
        letter.letterText = &text;
        letter.selectedIndicator = &indicator;
    });
}

void LetterUI::Awake() {
    if (localizedFiled == nullptr) {
        localizedFiled = LocalizationHandler::SharedCollection();
    }
}

void LetterUI::SetLetter(std::string value) {
    // The level's spelling is stored untouched, as the wheel joins it into words; just the shown
    // text is upper-cased.
    letter = std::move(value);
    if (letterText != nullptr) {
        const auto language = LevelCatalogue::LanguageCode(LocalizationHandler::GetLanguageType());
        letterText->SetText(engine::TextCase::Upper(letter, language));
    }
}

void LetterUI::UpdateFont() {
    selectedMaterial = FontMaterialType::DropShadow;
    notSelectedMaterial = FontMaterialType::Normal;
    SetMaterial(notSelectedMaterial);
}

void LetterUI::SetMaterial(FontMaterialType material) {
    if (letterText != nullptr && localizedFiled != nullptr) {
        LocalizedFontLook::Apply(*letterText, *localizedFiled, FontType::Bold, material);
    }
}

void LetterUI::ShowSelected(bool selected, engine::Color textColor) {
    if (letterText != nullptr) {
        letterText->SetColor(textColor);
    }
    if (selectedIndicator != nullptr) {
        selectedIndicator->gameObject().SetActive(selected);
    }
    SetMaterial(selected ? selectedMaterial : notSelectedMaterial);
}

// The indicator's own active state is the record of being chosen, so a tile without an indicator
// reports false.
bool LetterUI::IsShownSelected() const {
    return selectedIndicator != nullptr && selectedIndicator->gameObject().ActiveSelf();
}

void LetterUI::OnMouseDown() {
    if (CallbackMouseDown) {
        CallbackMouseDown();
    }
}

} // namespace PTQ
