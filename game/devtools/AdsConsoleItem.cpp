/*
 * Fills a console page with one text row per ad setting and rewrites those rows on each update.
 * Initialize decides once whether the rows exist: if the ad service is absent then, the page shows
 * a single message and Update does nothing, even if the service appears later.
 */
#include "game/devtools/AdsConsoleItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Preferences.h"
#include "game/devtools/IAPConsoleItem.h"
#include "game/monetization/AdMediationHandler.h"

namespace PTQ::MobileTools {

std::string AdsConsoleItem::AddColorTags(bool value) {
    return IAPConsoleItem::Colored(value ? "00ff00" : "ff0000", value ? "True" : "False");
}

void AdsConsoleItem::Initialize() {
    if (AdMediationHandler::Instance() == nullptr) {
        AddRow(IAPConsoleItem::Colored("ff0000", "MobileAdsManager does not exist in the scene"));
        return;
    }
    // The rows start blank and their pointers are kept, so Update changes text instead of adding
    // rows. Calling Initialize again would add a second set.
    adsInitializedText = AddRow("");
    adsRemovedText = AddRow("");
    consentStatusText = AddRow("");
    bannerText = AddRow("");
    interstitialText = AddRow("");
    rewardText = AddRow("");
}

engine::Text* AdsConsoleItem::AddRow(std::string_view text) {
    if (textContainer == nullptr) {
        return nullptr;
    }
    // The result is null when the template carries no Text component, or above when there is no
    // container, so users of the row pointers check them.
    engine::Text* row = textTemplate.Instantiate(textContainer).GetComponent<engine::Text>();
    if (row != nullptr) {
        row->SetText(text);
    }
    return row;
}

// The ad service's state as it is now; the rows stay empty while the service is away.
void AdsConsoleItem::Update() {
    const AdMediationHandler* ads = AdMediationHandler::Instance();
    // The first row pointer also tells whether Initialize built the rows. If the service goes away
    // afterwards, they keep their last text.
    if (ads == nullptr || adsInitializedText == nullptr) {
        return;
    }
    const auto set = [](engine::Text* text, std::string_view label, bool value) {
        if (text != nullptr) {
            text->SetText(std::string(label) + AddColorTags(value));
        }
    };
    set(adsInitializedText, "Ads Initialized: ", ads->IsAdMediationInitialized());
    set(adsRemovedText, "Ads Removed: ", Preferences::HasAdsRemoved());
    set(consentStatusText, "Consent Given: ", Preferences::HasAdConsentGiven());
    set(bannerText, "Banner Showing: ", ads->isBannerAdShowing);
    set(interstitialText, "Interstitial Ready: ", ads->IsInterstitialAdReady());
    set(rewardText, "Rewarded Ready: ", ads->IsRewardedAdReady());
}

} // namespace PTQ::MobileTools
