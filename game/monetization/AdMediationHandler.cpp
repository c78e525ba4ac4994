#include "game/monetization/AdMediationHandler.h"
#include "engine/core/Log.h"
#include "game/core/Preferences.h"
#include "game/ui/BannerService.h"
#include "platform/ads/AdClient.h"

namespace PTQ {

namespace {

constexpr const char* kTag = "[AdMediation]";

void Run(const GameEvents::Callback& action) {
    if (action) {
        action();
    }
}

} // namespace

void AdMediationHandler::Awake() {
    BannerService::Install(Token(), {[] { return platform::AdClient::Current() != nullptr; },
                                     [](bool shown) {
                                         if (platform::AdClient* client = platform::AdClient::Current()) {
                                             shown ? client->ShowBanner() : client->HideBanner();
                                         }
                                     }});
    BannerService::AdManagerInitialized();
}

void AdMediationHandler::OnEnable() {
    GameEvents::OnShowInterstitial.Add(this, &AdMediationHandler::TryShowInterstitial);
}

void AdMediationHandler::OnDisable() {
    GameEvents::OnShowInterstitial.Remove(this, &AdMediationHandler::TryShowInterstitial);
}

void AdMediationHandler::TryShowInterstitial(const GameEvents::Callback& onShowFinished, const std::string& placement) {
    if (Preferences::HasInterstitialUnlocked()) {
        ShowInterstitialAd(onShowFinished, placement);
        return;
    }
    Run(onShowFinished);
}

void AdMediationHandler::ShowInterstitialAd(const GameEvents::Callback& onFinished, const std::string& placement) {
    const bool adsRemoved = Preferences::HasAdsRemoved();
    engine::Log::Info(std::string(kTag) + " ShowIntestitialAd called: hasAdsRemvoed:" + (adsRemoved ? "True" : "False"));
    platform::AdClient* client = platform::AdClient::Current();
    if (adsRemoved || client == nullptr) {
        Run(onFinished);
        return;
    }
    client->ShowInterstitialAd(placement, Token(), [onFinished](platform::AdClient::InterstitialEnd) { Run(onFinished); });
}

} // namespace PTQ
