/*
 * Builds one tappable language row in code, then fills and highlights it on request. The template
 * lambda creates the component, its children and the click listener, and stores in the component
 * the parts and looks that change later. Setup supplies a language and a callback, and may be
 * called again on the same row. A tap goes through OnSelectClicked to that callback; the row does
 * not tick itself but waits for its owner to call SetState.
 */
#include "game/menus/LanguageButtonUI.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UIBuilder.h"

namespace PTQ {

namespace {

// LanguageSelectPopup sizes its list for this row: 150 is its kRowHeight, and 720 is its panel
// width of 880 less 160. Change both places together.
constexpr engine::Vec2 kRowSize{720.0f, 150.0f};
constexpr engine::Vec2 kFlagSize{120.0f, 80.0f};
constexpr float kTickSize = 80.0f;
constexpr const char* kTickGlyph = "\xEE\x97\x8A";

} // namespace

engine::Template LanguageButtonUI::MakeTemplate() {
    return engine::Template("LanguageButton", [](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        const engine::UIBuilder row(root);
        row.Size(kRowSize);
        LanguageButtonUI& ui = root.AddComponent<LanguageButtonUI>();
        ui.selectedSprite = theme.GradientOf("languageSelected");
        ui.notSelectedSprite = theme.GradientOf("languageNotSelected");
        ui.selectedBtnColor = theme.Palette("languageSelected");
        ui.nonSelectedBtnColor = theme.Palette("languageNotSelected");
        ui.btnImage = &row.AddPanel("languageNotSelected", "medium");
        ui.btnImage->SetOutline(5.0f, theme.Palette("outline"));
        engine::Button& button = root.AddComponent<engine::Button>();
        // The token ties the listener to the component, whose reference the lambda keeps.
        button.onClick.AddListener(ui.Token(), [&ui] { ui.OnSelectClicked(); });

        const engine::UIBuilder flag = row.Child("Flag");
        flag.Anchor({0.0f, 0.5f}).Pivot({0.0f, 0.5f}).At({40.0f, 0.0f}).Size(kFlagSize);
        ui.imgFlag = &flag.Object();

        const engine::UIBuilder label = row.Child("Label");
        // Clears the flag, which spans 40 to 160 from the left edge, and the tick, which takes up
        // 120 from the right edge (a margin of 40 plus its width of 80).
        label.Stretch({200.0f, 140.0f, 10.0f, 10.0f});
        ui.txtLabel = &label.AddLabel("", "button");
        ui.txtLabel->SetColor(theme.Palette("text"));
        ui.txtLabel->SetAlignment(engine::TextStyle::HorizontalAlign::Left, engine::TextStyle::VerticalAlign::Middle);
        ui.txtLabel->SetBestFit(true, ui.txtLabel->FontSize() * 0.6f, ui.txtLabel->FontSize());
        ui.txtLabel->SetRaycastTarget(false);

        const engine::UIBuilder tick = row.Child("Selected");
        tick.Anchor({1.0f, 0.5f}).Pivot({1.0f, 0.5f}).At({-40.0f, 0.0f}).Size({kTickSize, kTickSize});
        engine::Image& disc = tick.AddCircle(theme.Palette("surface"));
        disc.SetRaycastTarget(false);
        engine::Text& glyph = tick.Child("Icon").Stretch().AddLabel(kTickGlyph, "icon");
        glyph.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        glyph.SetColor(theme.Palette("success"));
        glyph.SetRaycastTarget(false);
        ui.selectedIcon = &tick.Object();
        // Comes last because SetState skips the tick or the background while its pointer is still
        // null.
        ui.SetState(false);
    });
}

void LanguageButtonUI::Setup(const LanguageUIData& data, SelectCallback selectCallback) {
    languageData = data;
    onSelectCallback = std::move(selectCallback);
    if (txtLabel != nullptr) {
        txtLabel->SetText(data.label);
        txtLabel->SetFace(data.fontAsset.face, data.fontAsset.weight);
        // An empty fontMaterial means no shadow. SetShadow still runs then, so a shadow left by an
        // earlier Setup is switched off.
        const bool shadowed = !data.fontMaterial.empty();
        const engine::Theme::Shadow shadow =
            shadowed ? engine::Theme::Active().ShadowOf(data.fontMaterial) : engine::Theme::Shadow{};
        txtLabel->SetShadow(shadowed, shadow.offset, shadow.color);
    }
    // Drawn once per language: the shapes are rebuilt only when the row changes language.
    if (imgFlag != nullptr && flagDrawnFor != data.languageType) {
        LanguageFlag::Draw(engine::UIBuilder(*imgFlag), data.spFlag);
        // This is empty until the first drawing, and an empty optional differs from any language,
        // so the first Setup draws the flag.
        flagDrawnFor = data.languageType;
    }
}

void LanguageButtonUI::OnSelectClicked() {
    if (onSelectCallback) {
        onSelectCallback(languageData.languageType);
    }
}

void LanguageButtonUI::SetState(bool isSelected) {
    selected = isSelected;
    if (selectedIcon != nullptr) {
        selectedIcon->SetActive(isSelected);
    }
    if (btnImage != nullptr) {
        btnImage->SetGradient(isSelected ? selectedSprite : notSelectedSprite);
        btnImage->SetColor(isSelected ? selectedBtnColor : nonSelectedBtnColor);
    }
}

} // namespace PTQ
