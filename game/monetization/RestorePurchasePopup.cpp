#include "game/monetization/RestorePurchasePopup.h"
#include <any>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

// restore of the icon font.
constexpr const char* kRestoreGlyph = "\xEE\xA2\xB3";

std::string TextAt(const UIData& data, std::size_t index) {
    if (!data || data->size() <= index) {
        return {};
    }
    const std::string* text = std::any_cast<std::string>(&(*data)[index]);
    return text != nullptr ? *text : std::string();
}

std::function<void()> CallbackAt(const UIData& data, std::size_t index) {
    if (!data || data->size() <= index) {
        return {};
    }
    const auto* callback = std::any_cast<std::function<void()>>(&(*data)[index]);
    return callback != nullptr ? *callback : std::function<void()>();
}

} // namespace

engine::Template RestorePurchasePopup::MakeTemplate(const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::restorePurchasePopup), [tuning](engine::GameObject& root) {
        RestorePurchasePopup& popup = root.AddComponent<RestorePurchasePopup>();
        popup.canAndroidBackClosePopup = true;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {880.0f, 760.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kRestoreGlyph);

        const engine::UIBuilder title = panel.Child("Title");
        title.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -130.0f}).Size({760.0f, 110.0f});
        popup.txtTitle = &title.AddLabel("", "title");
        popup.txtTitle->SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
        popup.txtTitle->SetBestFit(true, popup.txtTitle->FontSize() * 0.5f, popup.txtTitle->FontSize());

        const engine::UIBuilder message = panel.Child("Message");
        message.Anchor({0.5f, 1.0f}).Pivot({0.5f, 1.0f}).At({0.0f, -250.0f}).Size({760.0f, 220.0f});
        popup.txtMessage = &message.AddLabel("", "body");
        popup.txtMessage->SetAlignment(engine::TextStyle::HorizontalAlign::Center,
                                       engine::TextStyle::VerticalAlign::Middle);
        popup.txtMessage->SetWrap(true);

        const engine::UIBuilder button = panel.Child("btnAction");
        button.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, 70.0f}).Size({560.0f, 150.0f});
        popup.btnAction = &button.AddButton("", "primaryButton");
        popup.txtBtnLabel = popup.btnAction->GetComponentInChildren<engine::Text>(true);
        popup.btnAction->onClick.AddListener(popup.Token(), [&popup] { popup.OnButtonCallback(); });
    });
}

void RestorePurchasePopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    if (txtTitle != nullptr) {
        txtTitle->SetText(TextAt(inputData, 0));
    }
    if (txtMessage != nullptr) {
        txtMessage->SetText(TextAt(inputData, 1));
    }
    popupCallback = CallbackAt(inputData, 2);
    if (txtBtnLabel != nullptr) {
        txtBtnLabel->SetText(TextAt(inputData, 3));
    }
}

void RestorePurchasePopup::OnButtonCallback() {
    Hide(true);
    if (popupCallback) {
        const std::function<void()> callback = std::move(popupCallback);
        popupCallback = nullptr;
        callback();
    }
}

} // namespace PTQ
