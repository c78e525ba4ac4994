/*
 * Builds the popup that asks about notifications and handles its two answers. The template creates
 * the component, its frame and its texts, and connects each button to a handler that reports the
 * choice and hides the popup. Only the allow button also raises the event that carries the consent
 * onwards.
 */
#include "game/menus/NotificationPopup.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

constexpr const char* kBellGlyph = "\uE7F4";

} // namespace

engine::Template NotificationPopup::MakeTemplate(const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::pnsPopup), [tuning](engine::GameObject& root) {
        NotificationPopup& popup = root.AddComponent<NotificationPopup>();
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {900.0f, 1000.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kBellGlyph);
        PopupLayout::Title(panel, "pns_title");
        PopupLayout::Message(panel, "pns_msg", 260.0f);
        engine::Button& allow = PopupLayout::Button(panel, "pns_allow", "primaryButton", 240.0f, 150.0f);
        allow.gameObject().SetName("btn_allow");
        // The handler holds a plain reference to the popup, so the listener is registered under
        // the popup's own token.
        allow.onClick.AddListener(popup.Token(), [&popup] { popup.OnAllowClicked(); });
        engine::Button& later = PopupLayout::Button(panel, "pns_later", "secondaryButton", 80.0f, 130.0f);
        later.gameObject().SetName("btn_later");
        later.onClick.AddListener(popup.Token(), [&popup] { popup.OnLaterClicked(); });
    });
}

void NotificationPopup::OnShowing(const UIData& inputData) {
    Popup::OnShowing(inputData);
    // Recorded as the popup appears, not when it is answered, so leaving it without a choice
    // counts as shown too.
    Preferences::SetHasPNSPopupShown(true);
    GameEvents::LogAnalyticsEvent("notification_popup_shown");
}

void NotificationPopup::OnAllowClicked() {
    // A tap that arrives while the popup is not showing is dropped, so it neither raises the event
    // nor logs an answer.
    if (!IsShowing()) {
        return;
    }
    GameEvents::PNSPopupInteracted();
    GameEvents::LogAnalyticsEvent("notification_popup_allow_clicked");
    Hide(false);
}

void NotificationPopup::OnLaterClicked() {
    if (!IsShowing()) {
        return;
    }
    // Declining is logged and nothing more; PNSPopupInteracted is not raised.
    GameEvents::LogAnalyticsEvent("notification_popup_later_clicked");
    Hide(false);
}

} // namespace PTQ
