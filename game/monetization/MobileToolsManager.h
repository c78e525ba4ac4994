#pragma once
#include <string>
#include <string_view>
#include "engine/core/Component.h"
#include "game/core/StoreItemIDCollection.h"

namespace PTQ::MobileTools {

// Beside the long-lived services of "Splash": makes the purchase service when there is none,
// takes the player's ad consent from the consent popup and opens the legal pages, from that
// popup and from the settings screen. Kept across loads; a later copy removes itself.
class MobileToolsManager : public engine::Component {
public:
    static constexpr std::string_view TAG = "[MobileToolsManager]";

    struct Settings {
        std::string privacyPolicyUrl;
        std::string termsOfServicesUrl;
        StoreItemIDCollection IDCollection;
    };

    explicit MobileToolsManager(Settings settings);

    static MobileToolsManager* Instance() { return instance; }

    // The consent popup's accept: the ad service takes the consent, and the event tells which
    // legal pages the player read first.
    void SetConsentStatus(bool consent);
    void OpenPrivacyPolicy(bool fromSettings);
    void OpenTermsofServices(bool fromSettings);

    bool HasClickedPrivacy() const { return hasClickedPrivacy; }
    bool HasClickedTermsOfServices() const { return hasClickedTermsOfServices; }

private:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void CreatePurchaseService();

    std::string privacyPolicyUrl;
    std::string termsOfServicesUrl;
    StoreItemIDCollection IDCollection;
    // Set once a page was opened in this run.
    bool hasClickedPrivacy = false;
    bool hasClickedTermsOfServices = false;
    // Set when a page opens, cleared by the next resume: the player came back from it.
    bool isPrivacyClicked = false;
    bool isTOSClicked = false;

    static inline MobileToolsManager* instance = nullptr;
};

} // namespace PTQ::MobileTools
