#include "game/monetization/MobileToolsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeepFirstCopy.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/device/Device.h"
#include "game/core/GameEvents.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/monetization/IAPManager.h"
#include "game/monetization/PurchaseOverlay.h"

namespace PTQ::MobileTools {

namespace {

std::string Tagged(std::string_view line) {
    return std::string(MobileToolsManager::TAG) + " " + std::string(line);
}

} // namespace

MobileToolsManager::MobileToolsManager(Settings settings)
    : privacyPolicyUrl(std::move(settings.privacyPolicyUrl)), termsOfServicesUrl(std::move(settings.termsOfServicesUrl)),
      IDCollection(std::move(settings.IDCollection)) {}

void MobileToolsManager::Awake() {
    if (!engine::KeepFirstCopy(instance, *this)) {
        return;
    }
    CreatePurchaseService();
}

void MobileToolsManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// The purchase service keeps its orders' state for the whole run: an existing one stays.
void MobileToolsManager::CreatePurchaseService() {
    if (IAPManager::Exists()) {
        return;
    }
    engine::GameObject& holder = engine::GameObject::Create("IAPManager", &gameObject());
    IAPManager& purchases = holder.AddComponent<IAPManager>();
    purchases.itemIDCollection = IDCollection;
    purchases.loadingObj = &PurchaseOverlay::MakeTemplate().Instantiate(&holder);
}

void MobileToolsManager::SetConsentStatus(bool consent) {
    AdMediationHandler* ads = AdMediationHandler::Instance();
    if (ads != nullptr) {
        ads->SetConsentStatus(consent, false);
    } else {
        engine::Log::Error(Tagged("no ad service to take the consent"));
    }
    std::string acceptedAfter = "direct";
    if (hasClickedPrivacy && hasClickedTermsOfServices) {
        acceptedAfter = "both";
    } else if (hasClickedPrivacy) {
        acceptedAfter = "after_privacy";
    } else if (hasClickedTermsOfServices) {
        acceptedAfter = "after_tos";
    }
    GameEvents::TextParameters parameters;
    parameters.Set("accepted_after", std::move(acceptedAfter));
    GameEvents::LogAnalyticsEvent("consent_agree_clicked", parameters);
}

void MobileToolsManager::OpenPrivacyPolicy(bool fromSettings) {
    hasClickedPrivacy = true;
    isPrivacyClicked = true;
    GameEvents::LogAnalyticsEvent(fromSettings ? "settings_privacy_policy_clicked" : "privacy_policy_clicked");
    engine::Device::OpenUrl(privacyPolicyUrl);
}

void MobileToolsManager::OpenTermsofServices(bool fromSettings) {
    hasClickedTermsOfServices = true;
    isTOSClicked = true;
    GameEvents::LogAnalyticsEvent(fromSettings ? "settings_termsofservices_clicked" : "terms_of_service_clicked");
    engine::Device::OpenUrl(termsOfServicesUrl);
}

void MobileToolsManager::OnApplicationPause(bool paused) {
    if (paused) {
        return;
    }
    if (isPrivacyClicked) {
        isPrivacyClicked = false;
        GameEvents::LogAnalyticsEvent("privacy_policy_resumed");
    }
    if (isTOSClicked) {
        isTOSClicked = false;
        GameEvents::LogAnalyticsEvent("terms_of_service_resumed");
    }
}

} // namespace PTQ::MobileTools
