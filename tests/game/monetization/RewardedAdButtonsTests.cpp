/*
 * Checks the rewarded-ad buttons from the click to the callback: which placement is asked for,
 * what the click reports, and which action runs when the ad ends, fails or cannot start. The
 * fixture keeps one ad service that tests replace to change how ads behave, and records opened
 * popups and button callbacks in two lists. A test builds a button, taps it or calls its click
 * handler, lets time pass, and then reads those lists and the ad client's request log.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/monetization/GameplayEndscreenMultiplierRewardButton.h"
#include "game/monetization/InsufficientRewardAdButton.h"
#include "game/monetization/ScratchCardDoubleRewardButton.h"
#include "platform/ads/LocalAdClient.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/monetization/AdServiceWorld.h"
#include "tests/game/ui/ManagersFixture.h"
#include "tests/game/ui/UIInputFixture.h"

namespace PTQ {
namespace {

using Kind = platform::LocalAdClient::Request::Kind;

struct RewardedAdButtonTest : UIInputFixture {
    TempSettingsStore settings;
    HubRecorder hub;
    engine::Lifetime life;
    std::vector<std::string> popups;
    std::vector<std::string> actions;
    std::optional<AdServiceWorld> world;

    RewardedAdButtonTest() {
        GameConstants::IsInternetConnected = true;
        engine::NetworkReachability::Force(true);
        GameEvents::SetPopupOpener(life.Token(), [this](const std::string& id) { popups.push_back(id); });
        UseAds(platform::AdsBehaviour::Rewarded::Grant);
    }
    ~RewardedAdButtonTest() override {
        world.reset();
        // The opener's lambda captures this fixture, so it is taken out before the fixture goes.
        GameEvents::SetPopupOpener({}, nullptr);
        engine::NetworkReachability::Force(std::nullopt);
        GameConstants::IsInternetConnected = false;
    }

    void UseAds(platform::AdsBehaviour::Rewarded rewarded) {
        platform::AdsBehaviour behaviour;
        behaviour.rewarded = rewarded;
        behaviour.latencySeconds = 0.5;
        // The old service ends before the next is built, so two never run side by side on the same
        // app, and the request counts start again from the new client.
        world.reset();
        world.emplace(app, AdServiceWorld::Options{behaviour});
        world->WaitForRewardedAd();
    }
    std::size_t RewardedShows() { return world->Client().Count(Kind::ShowAd, platform::AdObject::Format::Rewarded); }

    static engine::UIBuilder Holder() {
        engine::UIBuilder holder = engine::UIBuilder::Root("Page").Child("Offer");
        holder.Size({500.0f, 160.0f});
        return holder;
    }
    // Works for button types whose Build takes just the holder; InsufficientRewardAdButton needs a
    // second argument and is built by hand.
    template <typename Button> Button& Make() {
        Button& button = Button::Build(Holder());
        Listen(button);
        app.RunFrames(1);
        return button;
    }
    void Listen(BaseRewardedAdButton& button) {
        // Plain assignment, so calling Listen again or setting a new action replaces the earlier
        // one.
        button.OnRewardGranted = [this] { actions.push_back("granted"); };
        button.OnRewardFailed = [this] { actions.push_back("failed"); };
    }
    void Tap(const BaseRewardedAdButton& button) {
        const engine::RectTransform& rect = button.transform();
        // The centre is turned into a screen position, as the injected tap has to reach the button
        // through the input system.
        const engine::Vec2 centre = rect.LocalToDesign(rect.GetRect().Center());
        engine::Input::InjectTap(ScreenPoint(centre.x, centre.y));
        app.RunFrames(1);
    }
    std::string LastShown() {
        const auto& requests = world->Client().Requests();
        // Searching from the back finds the newest ShowAd even when load requests came after it;
        // its detail holds the placement.
        const auto shown = std::find_if(requests.rbegin(), requests.rend(),
                                        [](const auto& request) { return request.kind == Kind::ShowAd; });
        return shown != requests.rend() ? shown->detail : std::string();
    }
};

TEST_F(RewardedAdButtonTest, ATapShowsTheAdOfTheButtonsPlacementAndTellsTheOwnerHowItEnded) {
    struct Case {
        platform::AdsBehaviour::Rewarded rewarded;
        std::string action;
    };
    for (const Case& c : {Case{platform::AdsBehaviour::Rewarded::Grant, "granted"},
                          Case{platform::AdsBehaviour::Rewarded::Close, "failed"},
                          Case{platform::AdsBehaviour::Rewarded::DisplayFail, "failed"}}) {
        SCOPED_TRACE(c.action);
        for (const bool scratchCard : {false, true}) {
            UseAds(c.rewarded);
            actions.clear();
            // The two button types are unrelated to each other, so one side is cast to the base
            // and the conditional then yields a base reference for both.
            BaseRewardedAdButton& button = scratchCard
                                               ? static_cast<BaseRewardedAdButton&>(Make<ScratchCardDoubleRewardButton>())
                                               : Make<GameplayEndscreenMultiplierRewardButton>();
            Tap(button);
            // A quarter of a second is less than the 0.5 s latency, so an action already in the
            // list would have run too early. The 2 s that follow cover the rest of the ad.
            Run(0.25);
            EXPECT_TRUE(actions.empty()) << "not before the ad ends";
            Run(2.0);
            EXPECT_EQ(actions, std::vector<std::string>{c.action});
            EXPECT_EQ(RewardedShows(), 1u);
            EXPECT_EQ(LastShown(), scratchCard ? "scratch_card_2x_btn" : "level_endscreen_multiplier_btn");
            EXPECT_TRUE(popups.empty());
            // Each round builds its button at the same spot, so the old one must go or it could
            // take the next round's tap.
            engine::GameObject::Destroy(button.gameObject());
        }
    }
}

// What the click reports of the ad it asks for: the load state, or the cooldown for a
// watch-limited button whatever the load state.
TEST_F(RewardedAdButtonTest, AClickReportsTheAdsStatus) {
    using Rewarded = platform::AdsBehaviour::Rewarded;
    // The load state to bring about before the click: no request made, an ad ready, or a request
    // that came back without one.
    enum class Before { Nothing, Loaded, LoadFailed };
    struct Case {
        std::string name;
        Rewarded rewarded;
        Before before;
        bool cooldown;
        bool watchLimited;
        std::string status;
    };
    const std::vector<Case> cases = {
        {"nothing asked for yet", Rewarded::Grant, Before::Nothing, false, false, "loading"},
        {"an ad loaded", Rewarded::Grant, Before::Loaded, false, false, "loaded"},
        {"the load failed", Rewarded::Fail, Before::LoadFailed, false, false, "FAILED"},
        {"cooldown, limited", Rewarded::Grant, Before::Loaded, true, true, "cooldown"},
        {"cooldown over a failed load, limited", Rewarded::Fail, Before::LoadFailed, true, true, "cooldown"},
        {"cooldown, unlimited", Rewarded::Grant, Before::Loaded, true, false, "loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::AdsBehaviour behaviour;
        behaviour.rewarded = c.rewarded;
        behaviour.latencySeconds = 0.5;
        world.reset();
        // Stored settings are wiped while no service is running, so a counter or cooldown from one
        // row cannot reach the next.
        settings.Store().DeleteAll();
        world.emplace(app, AdServiceWorld::Options{behaviour});
        if (c.before == Before::Loaded) {
            ASSERT_TRUE(world->WaitForRewardedAd());
        } else if (c.before == Before::LoadFailed) {
            // Waiting for an ad would never succeed here, so the load is started by hand and the
            // test waits up to 5 s for the state to turn UnAvailable.
            world->Ads().LoadRewardAd();
            ASSERT_TRUE(app.RunUntil(
                [this] { return world->Ads().rewardedVideoState == RewardedVideoLoadState::UnAvailable; }, 5.0));
        }
        if (c.cooldown) {
            // Started directly, with no ads watched first, and after the load has settled, so the
            // row has both the load state and the cooldown in force at the click.
            world->Ads().StartRewardedTimer();
        }
        BaseRewardedAdButton& button = c.watchLimited ? static_cast<BaseRewardedAdButton&>(
                                                            InsufficientRewardAdButton::Build(Holder(), "free"))
                                                      : GameplayEndscreenMultiplierRewardButton::Build(Holder());
        app.RunFrames(1);
        // Loading has logged events of its own; clearing them makes front() the first event of the
        // click.
        hub.events.clear();
        Tap(button);
        const std::string placement = c.watchLimited ? "insufficient_rewarded_btn" : "level_endscreen_multiplier_btn";
        ASSERT_FALSE(hub.events.empty());
        // For the row of a cooldown over a failed load this gives
        // coming_from=insufficient_rewarded_btn ad_status=cooldown: the cooldown wins over FAILED.
        // The unlimited button in a cooldown still reports loaded.
        EXPECT_EQ(hub.events.front(),
                  "reward_ad_clicked level_num=0 coming_from=" + placement + " ad_status=" + c.status);
        engine::GameObject::Destroy(button.gameObject());
        app.RunFrames(1);
    }
}

TEST_F(RewardedAdButtonTest, OfflineOnlyTheNoInternetPopupOpens) {
    auto& button = Make<ScratchCardDoubleRewardButton>();
    GameConstants::IsInternetConnected = false;
    // Set beforehand to show that the refused tap clears it; otherwise a challenge would look as
    // if its video were still running.
    GameConstants::ChallengeRewardedVideoStarted = true;
    Tap(button);
    Run(1.0);
    EXPECT_EQ(popups, std::vector<std::string>{"no_internet"});
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(RewardedShows(), 0u);
    EXPECT_FALSE(GameConstants::ChallengeRewardedVideoStarted);
}

TEST_F(RewardedAdButtonTest, NewActionsReplaceTheEarlierOnes) {
    auto& button = Make<GameplayEndscreenMultiplierRewardButton>();
    int earlier = 0;
    button.OnRewardGranted = [&] { ++earlier; };
    Listen(button);
    button.OnWatchVideoClicked();
    Run(2.0);
    // The first action was replaced before the click, so it must not run alongside the new one.
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(actions, std::vector<std::string>{"granted"});
}

TEST_F(RewardedAdButtonTest, AButtonGoneBeforeTheAdEndsRunsNothing) {
    auto& button = Make<ScratchCardDoubleRewardButton>();
    button.OnWatchVideoClicked();
    // Destroyed while the ad is still pending. The ad itself goes on to its end, which is why the
    // client has none underway afterwards, but the button's actions no longer run.
    engine::GameObject::Destroy(button.gameObject());
    Run(2.0);
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(world->Client().AdUnderway());
}

TEST_F(RewardedAdButtonTest, WithoutAnAdServiceTheAdFails) {
    auto& button = Make<ScratchCardDoubleRewardButton>();
    // The button is built while a service exists and loses it before the click. No time passes
    // before the check, so the failure has to be reported within the click itself.
    world.reset();
    button.OnWatchVideoClicked();
    EXPECT_EQ(actions, std::vector<std::string>{"failed"});
}

TEST_F(RewardedAdButtonTest, TheMultiplierOfferShowsItsMultiplier) {
    auto& button = Make<GameplayEndscreenMultiplierRewardButton>();
    ASSERT_NE(button.txtRewardMultiplier, nullptr);
    // 2x is what the button shows before any setup; SetupMultiplier(3) changes the text to 3x at
    // once, with no frame in between.
    EXPECT_EQ(button.txtRewardMultiplier->GetText(), "2x");
    button.SetupMultiplier(3);
    EXPECT_EQ(button.txtRewardMultiplier->GetText(), "3x");
}

} // namespace
} // namespace PTQ
