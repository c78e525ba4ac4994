#include "game/monetization/AdMediationHandler.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/net/NetworkReachability.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/ui/BannerService.h"
#include "platform/ads/LocalAdClient.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/ui/UIFixture.h"

namespace PTQ {
namespace {

using Kind = platform::LocalAdClient::Request::Kind;
using Request = platform::LocalAdClient::Request;

struct AdMediationHandlerTest : UIFixture {
    TempSettingsStore settings;
    std::unique_ptr<platform::LocalAdClient> client;
    engine::GameObject* handler = nullptr;

    AdMediationHandlerTest() {
        engine::NetworkReachability::Force(true);
        UseAds(platform::AdsBehaviour::Interstitial::Shown);
        handler = &engine::GameObject::Create("AdMediationHandler");
        handler->AddComponent<AdMediationHandler>();
        app.RunFrames(1);
    }
    ~AdMediationHandlerTest() override {
        platform::AdClient::Use(nullptr);
        engine::NetworkReachability::Force(std::nullopt);
    }

    void UseAds(platform::AdsBehaviour::Interstitial interstitial) {
        platform::AdsBehaviour behaviour;
        behaviour.interstitial = interstitial;
        behaviour.latencySeconds = 0.5;
        client = std::make_unique<platform::LocalAdClient>(behaviour);
        platform::AdClient::Use(client.get());
    }
};

TEST_F(AdMediationHandlerTest, TheRequestersActionRunsOnceInEveryCase) {
    struct Case {
        std::string name;
        bool unlocked;
        platform::AdsBehaviour::Interstitial interstitial;
        bool online;
        bool adsRemoved;
        bool hasClient;
        // The action runs in the call itself, without waiting for the ad service.
        bool atOnce;
        bool asksTheService;
    };
    using I = platform::AdsBehaviour::Interstitial;
    for (const Case& c : {Case{"locked", false, I::Shown, true, false, true, true, false},
                          Case{"shown", true, I::Shown, true, false, true, false, true},
                          Case{"failed", true, I::Failed, true, false, true, false, true},
                          Case{"offline", true, I::Shown, false, false, true, false, true},
                          Case{"ads removed", true, I::Shown, true, true, true, true, false},
                          Case{"no ad service", true, I::Shown, true, false, false, true, false}}) {
        SCOPED_TRACE(c.name);
        Preferences::SetHasInterstitialUnlocked(c.unlocked);
        Preferences::SetHasAdsRemoved(c.adsRemoved);
        engine::NetworkReachability::Force(c.online);
        UseAds(c.interstitial);
        if (!c.hasClient) {
            platform::AdClient::Use(nullptr);
        }
        int runs = 0;
        GameEvents::ShowInterstitial([&runs] { ++runs; }, "gameplay_finished");
        EXPECT_EQ(runs, c.atOnce ? 1 : 0);
        Run(1.0);
        EXPECT_EQ(runs, 1);
        const std::vector<Request> asked = {{Kind::InterstitialAd, "gameplay_finished"}};
        EXPECT_EQ(client->Requests(), c.asksTheService ? asked : std::vector<Request>{});
    }
}

TEST_F(AdMediationHandlerTest, ARequestWithoutAnActionStillShowsTheAd) {
    Preferences::SetHasInterstitialUnlocked(true);
    GameEvents::ShowInterstitial(nullptr, "replay_gameplay_finished");
    Run(1.0);
    EXPECT_EQ(client->Requests(), (std::vector<Request>{{Kind::InterstitialAd, "replay_gameplay_finished"}}));
    EXPECT_FALSE(client->AdUnderway());
}

TEST_F(AdMediationHandlerTest, PagesBannerRequestsReachTheAdServiceWhileItRuns) {
    ASSERT_TRUE(BannerService::IsInitialized());
    BannerService::SetBannerVisibility(true);
    EXPECT_TRUE(client->BannerShown());
    BannerService::SetBannerVisibility(false);
    EXPECT_FALSE(client->BannerShown());

    engine::GameObject::Destroy(*handler);
    app.RunFrames(1);
    EXPECT_FALSE(BannerService::IsInitialized());
    BannerService::SetBannerVisibility(true);
    GameEvents::ShowInterstitial(nullptr, "gameplay_back");
    EXPECT_EQ(client->Requests(), (std::vector<Request>{{Kind::ShowBanner, ""}, {Kind::HideBanner, ""}}));
}

} // namespace
} // namespace PTQ
