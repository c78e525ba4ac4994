#pragma once
#include <functional>
#include <memory>
#include <string>
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "game/localization/FontMaterialType.h"
#include "game/localization/LocalizationCollection.h"
#include "game/ui/UIControlBase.h"

namespace engine {
class Image;
class Text;
}

namespace PTQ {

struct LetterWheelData;

// One letter tile of the wheel: a round face, the indicator shown behind it while it is chosen,
// and the letter. The wheel receives the press and hands it to the tile first.
class LetterUI : public UIControlBase {
public:
    using FontMaterialType = Tormelin::Localization::FontMaterialType;

    std::function<void()> CallbackMouseDown;
    engine::Text* letterText = nullptr;
    engine::Image* selectedIndicator = nullptr;
    // The language tables the letter's font follows; the handler's when left empty.
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> localizedFiled;
    FontMaterialType selectedMaterial = FontMaterialType::DropShadow;
    FontMaterialType notSelectedMaterial = FontMaterialType::Normal;

    // The tile the wheel's pool makes: white face, theme-coloured indicator, the letter on top.
    static engine::Template MakeTemplate(const LetterWheelData& data);

    // The letter as the level spells it, and shown upper-cased by the language in force.
    const std::string& Letter() const { return letter; }
    void SetLetter(std::string value);

    // The "Bold" font of the language, with its drop-shadow and plain looks for the two states.
    void UpdateFont();
    void SetMaterial(FontMaterialType material);
    // Colour, indicator and look of a chosen or not-chosen tile.
    void ShowSelected(bool selected, engine::Color textColor);
    bool IsShownSelected() const;

    // The tile's press handler.
    void OnMouseDown();

private:
    void Awake() override;

    std::string letter;
};

} // namespace PTQ
