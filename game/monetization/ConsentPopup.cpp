#include "game/monetization/ConsentPopup.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

constexpr const char* kShieldGlyph = "\xEE\xA3\xA8";

} // namespace

engine::Template ConsentPopup::MakeTemplate(const PopupTuning& tuning) {
    return engine::Template(std::string(PopupIDs::consentPopup), [tuning](engine::GameObject& root) {
        ConsentPopup& popup = root.AddComponent<ConsentPopup>();
        popup.canAndroidBackClosePopup = false;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {900.0f, 1000.0f});
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kShieldGlyph);
        PopupLayout::Title(panel, "consent_title");
        PopupLayout::Message(panel, "consent_msg", 430.0f);
        engine::Button& accept = PopupLayout::Button(panel, "consent_accept", "primaryButton", 70.0f, 150.0f);
        accept.gameObject().SetName("btn_accept");
        accept.onClick.AddListener(popup.Token(), [&popup] { popup.OnAccepted(); });
    });
}

void ConsentPopup::OnAccepted() {
    // A second tap while the panel closes must not start a second check.
    if (!IsShowing()) {
        return;
    }
    Hide(false);
    AdMediationHandler* ads = AdMediationHandler::Instance();
    if (ads == nullptr) {
        engine::Log::Error("[ConsentPopup] no ad service to take the consent");
        return;
    }
    ads->SetConsentStatus(true, false);
}

} // namespace PTQ
