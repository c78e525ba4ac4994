/*
 * Builds the consent popup and passes the player's answer on. MakeTemplate wraps a builder that
 * lays out the panel, the accept button and two text links. The links open their pages through the
 * mobile-tools manager and leave the popup as it is. Accepting hides the popup and gives the
 * consent to that manager, or straight to the ad service when there is no manager.
 */
#include "game/monetization/ConsentPopup.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/localization/LocalizedTextScript.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/monetization/MobileToolsManager.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"

namespace PTQ {

namespace {

constexpr const char* kShieldGlyph = "\xEE\xA3\xA8";

// A text link above the accept button, bottom units above the panel's edge.
engine::Button& Link(const engine::UIBuilder& panel, std::string name, std::string key, float bottom) {
    const engine::UIBuilder place = panel.Child(std::move(name));
    place.Anchor({0.5f, 0.0f}).Pivot({0.5f, 0.0f}).At({0.0f, bottom}).Size({700.0f, 66.0f});
    // The key is copied for the label here, because the localisation component below takes it by
    // move; after that it must not be read.
    engine::Text& text = place.AddLabel(key, "caption");
    text.SetColor(engine::Theme::Active().Palette("text"));
    text.SetAlignment(engine::TextStyle::HorizontalAlign::Center, engine::TextStyle::VerticalAlign::Middle);
    // A long translation may shrink to 60% of the normal size to fit the 700 by 66 box, so a size
    // of 30 can go down to 18.
    text.SetBestFit(true, text.FontSize() * 0.6f, text.FontSize());
    // The text is what the player aims at, so it has to accept pointer hits for the button added
    // below.
    text.SetRaycastTarget(true);
    using namespace Tormelin::Localization;
    text.gameObject().AddComponent<LocalizedTextScript>(std::move(key), FontType::Regular, FontMaterialType::Normal);
    return place.Object().AddComponent<engine::Button>();
}

// The pages open through the mobile-tools manager, which notes them for the consent event.
void OpenPage(bool privacy) {
    MobileTools::MobileToolsManager* tools = MobileTools::MobileToolsManager::Instance();
    if (tools == nullptr) {
        engine::Log::Error("[ConsentPopup] no mobile-tools manager to open the page");
        return;
    }
    if (privacy) {
        tools->OpenPrivacyPolicy(false);
    } else {
        tools->OpenTermsofServices(false);
    }
}

} // namespace

engine::Template ConsentPopup::MakeTemplate(const PopupTuning& tuning) {
    // The tuning is captured by value because the builder can run after MakeTemplate has returned,
    // when the caller's reference may be gone.
    return engine::Template(std::string(PopupIDs::consentPopup), [tuning](engine::GameObject& root) {
        ConsentPopup& popup = root.AddComponent<ConsentPopup>();
        popup.canAndroidBackClosePopup = false;
        const engine::UIBuilder panel = PopupLayout::Frame(root, popup, {900.0f, 1100.0f});
        // Applied after Frame, so where both set the same property of the popup, the tuning's
        // value stays.
        tuning.ApplyTo(popup);
        PopupLayout::Badge(panel, kShieldGlyph);
        PopupLayout::Title(panel, "consent_title");
        PopupLayout::Message(panel, "consent_msg", 430.0f);
        engine::Button& accept = PopupLayout::Button(panel, "consent_accept", "primaryButton", 70.0f, 150.0f);
        accept.gameObject().SetName("btn_accept");
        accept.onClick.AddListener(popup.Token(), [&popup] { popup.OnAccepted(); });
        // The links stack without overlapping: the terms link starts at 236 and is 66 high, so it
        // ends at 302, just below this one at 306. Changing the height in Link means moving one of
        // them.
        Link(panel, "btn_privacy_policy", "consent_privacy", 306.0f).onClick.AddListener(popup.Token(), [] { OpenPage(true); });
        Link(panel, "btn_terms", "consent_terms", 236.0f).onClick.AddListener(popup.Token(), [] { OpenPage(false); });
    });
}

void ConsentPopup::OnAccepted() {
    // A second tap while the panel closes must not start a second check.
    if (!IsShowing()) {
        return;
    }
    Hide(false);
    // The consent takes one route: with a manager present the method ends here and does not call
    // the ad service itself.
    if (MobileTools::MobileToolsManager* tools = MobileTools::MobileToolsManager::Instance()) {
        tools->SetConsentStatus(true);
        return;
    }
    // Without the manager the consent still reaches the ad service, or the game would wait forever.
    engine::Log::Error("[ConsentPopup] no mobile-tools manager; the consent goes to the ad service alone");
    AdMediationHandler* ads = AdMediationHandler::Instance();
    if (ads == nullptr) {
        engine::Log::Error("[ConsentPopup] no ad service to take the consent");
        return;
    }
    ads->SetConsentStatus(true, false);
}

} // namespace PTQ
