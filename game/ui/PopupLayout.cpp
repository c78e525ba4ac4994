/*
 * Builds popups in code from themed pieces. Frame comes first: it sets up the root and returns the
 * panel that the other builders take as parent. Title, Message, Button and CloseButton place
 * themselves from the panel's edges, and the text widths derive from the panel's size, so that
 * size must be set before they run. Labels are filled with their key and then given a
 * LocalizedTextScript for the same key. The buttons come back without a click action, which the
 * caller adds.
 */
#include "game/ui/PopupLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupButtonAnim.h"
#include "game/ui/PopupCloseButtonEvent.h"

namespace PTQ {

namespace {

constexpr float badgeSize = 220.0f;
// Measured downwards from the panel's top edge. Message adds titleTop, titleHeight and a gap of
// 30, so changing either value moves the message too.
constexpr float titleTop = 150.0f;
constexpr float titleHeight = 120.0f;
constexpr float sideMargin = 70.0f;

using Tormelin::Localization::FontMaterialType;
using Tormelin::Localization::FontType;
using Tormelin::Localization::LocalizedTextScript;

// Takes the margin off both sides: a panel 900 wide with a margin of 70 leaves 760.
float InnerWidth(const engine::UIBuilder& panel, float margin) {
    return panel.Object().transform().Size().x - 2 * margin;
}

void Localize(engine::Text& text, std::string key, FontType font, FontMaterialType look) {
    text.gameObject().AddComponent<LocalizedTextScript>(std::move(key), font, look);
}

} // namespace

// Writes the same durations and eases as PopupTuning::ApplyTo, so whichever runs later wins. The
// animation types are left as Frame set them.
void PopupLayout::PopInAndOut(Popup& popup) {
    popup.showAnimEase = engine::Ease::OutBack;
    popup.showAnimDuration = 0.5f;
    popup.hideAnimEase = engine::Ease::InBack;
    popup.hideAnimDuration = 0.5f;
    popup.hideAnimation = true;
    popup.playSound = true;
}

engine::UIBuilder PopupLayout::Frame(engine::GameObject& root, Popup& popup, engine::Vec2 panelSize) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::UIBuilder frame(root);
    frame.Stretch();
    frame.AddCanvas("Popups", 0, true);

    // Dims the page and keeps taps from reaching it.
    frame.Child("Background").Stretch().AddImage(theme.Palette("overlay"));

    engine::UIBuilder panel = frame.Child("Panel");
    panel.Size(panelSize).At({0.0f, 40.0f});
    panel.AddPanel("panel", "large").SetOutline(6.0f, theme.Palette("outline"));

    popup.showAnimType = Popup::AnimType::Zoom;
    popup.hideAnimType = Popup::AnimType::Zoom;
    // The panel, not the root, is the animated container, so the dimmed background is not part of
    // it.
    popup.animContainer = &panel.Object().transform();
    // The root is switched off once it is built; callers go on adding children to the returned
    // panel while it is hidden.
    root.SetActive(false);
    return panel;
}

void PopupLayout::Badge(const engine::UIBuilder& panel, std::string_view glyph) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::UIBuilder badge = panel.Child("Badge");
    // The anchor is the middle of the panel's top edge, and the badge's position is 10 units above
    // it.
    badge.Anchor({0.5f, 1.0f}).Size({badgeSize, badgeSize}).At({0.0f, 10.0f});
    engine::Image& disc = badge.AddCircle(engine::Color::White());
    disc.SetGradient(theme.GradientOf("primaryButton"));
    disc.SetOutline(8.0f, theme.Palette("outline"));
    const engine::Theme::Shadow shadow = theme.ShadowOf("button");
    disc.SetShadow(shadow.offset, shadow.color);
    engine::Text& icon = badge.Child("Icon").Stretch().AddLabel(std::string(glyph), "icon");
    icon.SetFontSize(120.0f);
    icon.SetColor(theme.Palette("textOnPrimary"));
    icon.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
}

engine::Text& PopupLayout::Title(const engine::UIBuilder& panel, std::string key) {
    engine::UIBuilder title = panel.Child("Title");
    // With the pivot on the title's top edge, the negative offset is the distance down from the
    // panel's top: the title covers 150 to 270.
    title.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -titleTop}).Size({InnerWidth(panel, sideMargin), titleHeight});
    // The key is copied here and moved into Localize below; the order matters, because a
    // moved-from string can no longer be relied on for the label.
    engine::Text& text = title.AddLabel(key, "title");
    text.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    // A long translation may shrink to 60% of the themed size: a 50 unit font can go down to 30,
    // but never grows past 50.
    text.SetBestFit(true, text.FontSize() * 0.6f, text.FontSize());
    Localize(text, std::move(key), FontType::Bold, FontMaterialType::DropShadow);
    return text;
}

engine::Text& PopupLayout::Message(const engine::UIBuilder& panel, std::string key, float height) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::UIBuilder message = panel.Child("Message");
    // The top edge lies 150 + 120 + 30 = 300 below the panel's top, so a height of 200 ends at
    // 500. The caller picks a height that stays clear of the buttons.
    message.Anchor({0.5f, 1.0f})
        .Pivot({0.5f, 1.0f})
        .At({0.0f, -(titleTop + titleHeight + 30.0f)})
        .Size({InnerWidth(panel, sideMargin), height});
    engine::Text& text = message.AddLabel(key, "body");
    text.SetColor(theme.Palette("textMuted"));
    text.SetWrap(true);
    text.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    text.SetBestFit(true, text.FontSize() * 0.7f, text.FontSize());
    Localize(text, std::move(key), FontType::Regular, FontMaterialType::Normal);
    return text;
}

engine::Button& PopupLayout::Button(const engine::UIBuilder& panel, std::string key, std::string_view gradient,
                                    float bottom, float height) {
    // The object is named after the key, so two buttons with the same key in one panel would share
    // a name.
    engine::UIBuilder holder = panel.Child(key);
    // The margin is 70 + 30 = 100 a side, which makes a button 700 wide in a panel of 900.
    holder.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, bottom}).Size({InnerWidth(panel, sideMargin + 30.0f), height});
    engine::Button& button = holder.AddButton(key, gradient);
    // The text is reached through the child named "Label". If that child or its Text is absent,
    // the button is still returned, just without localization.
    if (engine::GameObject* label = holder.Object().FindChild("Label")) {
        if (engine::Text* text = label->GetComponent<engine::Text>()) {
            Localize(*text, std::move(key), FontType::Bold, FontMaterialType::Normal);
        }
    }
    holder.Object().AddComponent<PopupButtonAnim>();
    return button;
}

engine::Button& PopupLayout::CloseButton(const engine::UIBuilder& panel) {
    const engine::Theme& theme = engine::Theme::Active();
    engine::UIBuilder close = panel.Child("Close");
    close.Anchor({1.0f, 1.0f}).Size({110.0f, 110.0f}).At({-75.0f, -75.0f});
    engine::Image& disc = close.AddCircle(theme.Palette("backgroundDeep"));
    disc.SetOutline(5.0f, theme.Palette("outline"));
    engine::Button& button = close.Object().AddComponent<engine::Button>();
    engine::Text& cross = close.Child("Icon").Stretch().AddLabel("\xEE\x97\x8D", "icon");
    cross.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    // The reporter looks for a Button on its own object when it is enabled, so it belongs on this
    // object, after the Button.
    close.Object().AddComponent<PopupCloseButtonEvent>();
    return button;
}

} // namespace PTQ
