/*
 * Creates the text elements that layouts share, with every variant going through Label. That is
 * where middle alignment is set and raycasts are turned off, so a new variant should start there
 * too. The returned references let callers restyle the text.
 */
#include "game/ui/LayoutText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/localization/LocalizedTextScript.h"

namespace PTQ {

engine::Text& LayoutText::Label(const engine::UIBuilder& at, std::string text, std::string_view style,
                                engine::TextStyle::HorizontalAlign align) {
    engine::Text& label = at.AddLabel(std::move(text), style);
    label.SetAlignment(align, engine::TextStyle::VerticalAlign::Middle);
    label.SetRaycastTarget(false);
    return label;
}

engine::Text& LayoutText::LocalizedLabel(const engine::UIBuilder& at, std::string key, std::string_view style) {
    engine::Text& label = Label(at, "", style);
    // The upper limit is the size the style gave the label, so a 40-point style may shrink to 20
    // but not grow.
    label.SetBestFit(true, label.FontSize() * 0.5f, label.FontSize());
    label.gameObject().AddComponent<Tormelin::Localization::LocalizedTextScript>(std::move(key),
                                                                                 Tormelin::Localization::FontType::Bold);
    return label;
}

engine::Text& LayoutText::Icon(const engine::UIBuilder& at, std::string_view glyph, float size) {
    engine::Text& icon = Label(at, std::string(glyph), "icon");
    // Replaces the size that came with the "icon" style.
    icon.SetFontSize(size);
    return icon;
}

engine::Text& LayoutText::Icon(const engine::UIBuilder& at, std::string_view glyph, float size, engine::Color color) {
    engine::Text& icon = Icon(at, glyph, size);
    icon.SetColor(color);
    return icon;
}

} // namespace PTQ
