/*
 * Shows a progress bar that runs on a timer, not on measured loading. MakeTemplate builds the
 * panel and stores the text and fill pointers; each OnShowing picks the language, restarts the
 * fill and hides the popup when the tween completes.
 */
#include "game/menus/UILanguageLoadingPopup.h"
#include <any>
#include <string>
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/LanguageType.h"
#include "game/localization/LocalizationHandler.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationHandler;
using Tormelin::Localization::LocalizedTextScript;

constexpr const char* kLanguageGlyph = "\xEE\xA2\x94";
constexpr engine::Vec2 kBarSize{640.0f, 56.0f};

} // namespace

engine::Template UILanguageLoadingPopup::MakeTemplate(const PopupTuning& tuning) {
    // The tuning is captured by value because the builder can run after the caller's object is
    // gone.
    return engine::Template(std::string(PopupIDs::languageLoadingPopup), [tuning](engine::GameObject& root) {
        const engine::Theme& theme = engine::Theme::Active();
        UILanguageLoadingPopup& popup = root.AddComponent<UILanguageLoadingPopup>();
        // It closes by itself once the bar is full.
        popup.canAndroidBackClosePopup = false;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 620.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kLanguageGlyph);
        engine::Text& message = PopupLayout::Title(panel, "language_loading_msg");
        popup.loadingText = message.GetComponent<LocalizedTextScript>();

        const engine::UIBuilder track = panel.Child("LoadingBar");
        track.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 130.0f}).Size(kBarSize);
        engine::Image& trough = track.AddImage(theme.Palette("backgroundDeep"));
        // Half the height gives round ends: 56 / 2 = 28.
        trough.SetCornerRadius(kBarSize.y / 2.0f);
        trough.SetOutline(4.0f, theme.Palette("outline"));
        engine::Image& fill = track.Child("Fill").Stretch({6.0f, 6.0f, 6.0f, 6.0f}).AddImage(engine::Color::White());
        // The fill is inset by 6 on each side, so its height is 56 - 12 = 44 and its matching
        // radius 22.
        fill.SetCornerRadius((kBarSize.y - 12.0f) / 2.0f);
        fill.SetGradient(theme.GradientOf("secondaryButton"));
        fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
        fill.SetFillAmount(kStartFill);
        popup.loadingSlider = &fill;
    });
}

void UILanguageLoadingPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    // The current language is the fallback when no input comes or its first value has another
    // type.
    LanguageType language = LocalizationHandler::GetLanguageType();
    if (inputData && !inputData->empty()) {
        // The pointer form of any_cast returns nullptr on a type mismatch instead of throwing.
        if (const LanguageType* given = std::any_cast<LanguageType>(&inputData->front())) {
            language = *given;
        }
    }
    if (loadingText != nullptr) {
        loadingText->UpdatePreviewText(language);
    }
    if (loadingSlider == nullptr) {
        return;
    }
    // A popup shown again must not have two tweens driving one bar, so the old one is stopped and
    // the fill goes back to 0.007.
    engine::Tween::Kill(loadingSlider);
    loadingSlider->SetFillAmount(kStartFill);
    engine::Tween::Fill(*loadingSlider, 1.0f, kFillSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, alive = Token()] {
            // The popup may be destroyed within that second, so the token is tested before Hide is
            // called.
            if (alive.Alive()) {
                Hide(false);
            }
        });
}

} // namespace PTQ
