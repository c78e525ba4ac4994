/*
 * Follows a rewarded ad through two places where it can be held up: the popup that waits for a
 * load, and the cooldown after too many watched ads. Both fixtures start an ad service with short,
 * fixed timings and remote settings, then move time on with Run and compare popup state, stored
 * counters and the ad client's request counts. The callbacks handed to the popup or button record
 * how each attempt ended.
 */
#include "game/monetization/RewardAdFetchingPopup.h"
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/monetization/InsufficientRewardAdButton.h"
#include "game/monetization/ScratchCardDoubleRewardButton.h"
#include "game/ui/PopupIDs.h"
#include "tests/game/monetization/AdServiceWorld.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

using Kind = platform::LocalAdClient::Request::Kind;
using Format = platform::AdObject::Format;

// The wait for a rewarded ad, opened by a button tapped before any ad has loaded: loads take
// 3 s, the wait 10 s.
struct RewardAdFetchingPopupTest : ManagersFixture {
    std::optional<AdServiceWorld> world;
    PopupManager* popups = nullptr;
    RewardAdFetchingPopup* popup = nullptr;
    std::vector<std::string> actions;

    RewardAdFetchingPopupTest() {
        GameConstants::IsInternetConnected = true;
        platform::AdsBehaviour behaviour;
        behaviour.latencySeconds = 0.5;
        behaviour.loadSeconds = 3.0;
        world.emplace(app, AdServiceWorld::Options{behaviour, {{"rewarded_not_loaded_waitTime", 10}}});
        PopupManager::RegisterTemplate(std::string(PopupIDs::rewardAdFetching), RewardAdFetchingPopup::MakeTemplate());
        popups = &MakePopupManager();
        // The popup exists as soon as the manager is made, before it is first shown, and the tests
        // use this one pointer across every opening and closing.
        popup = static_cast<RewardAdFetchingPopup*>(popups->popupInfos.front().popup);
    }
    ~RewardAdFetchingPopupTest() override {
        // The service goes while the connection flag is still set; the flag is then put back for
        // the tests that follow.
        world.reset();
        GameConstants::IsInternetConnected = false;
    }

    void Open() {
        // A std::any gives back only the exact type put in, so the lambdas are wrapped as
        // std::function<void()> first. The order in the list is granted, closed, placement.
        const std::function<void()> granted = [this] { actions.push_back("granted"); };
        const std::function<void()> closed = [this] { actions.push_back("closed"); };
        popups->Show(PopupIDs::rewardAdFetching, UIData{std::vector<std::any>{granted, closed, std::string("gameplay_rewarded_btn")}});
        app.RunFrames(1);
    }
    std::size_t Loads() { return world->Client().Count(Kind::LoadAd, Format::Rewarded); }
    std::size_t Shows() { return world->Client().Count(Kind::ShowAd, Format::Rewarded); }
    bool Open(std::string_view id) const { return popups->IsPopupActive(id); }
};

TEST_F(RewardAdFetchingPopupTest, WithoutAnAdItCountsDownThenOffersToTryAgain) {
    // The service asks for nothing yet, so no ad can come while the wait runs.
    Open();
    EXPECT_EQ(popup->txtTimer->GetText(), "00:10");
    EXPECT_FALSE(popup->btnOne->gameObject().ActiveSelf());
    // The extra 0.05 s steps past the fourth one-second tick: 10 - 4 leaves 00:06. Six more
    // seconds then pass the end of the wait at 10 s.
    Run(4.05);
    EXPECT_EQ(popup->txtTimer->GetText(), "00:06");
    Run(6.0);
    EXPECT_TRUE(popup->btnOne->gameObject().ActiveSelf()) << "the failed panel: no and yes";
    EXPECT_FALSE(popup->IsRewardTimerActive());
    EXPECT_TRUE(Open(PopupIDs::rewardAdFetching));
    EXPECT_EQ(Shows(), 0u);

    const std::size_t loads = Loads();
    // On the failed panel btnTwo means yes; while the popup is still fetching, the same button
    // means later.
    popup->btnTwo->onClick.Invoke();
    EXPECT_EQ(Loads(), loads + 1) << "yes asks for an ad";
    EXPECT_TRUE(popup->IsRewardTimerActive());
    EXPECT_EQ(popup->txtTimer->GetText(), "00:10");
    EXPECT_FALSE(popup->btnOne->gameObject().ActiveSelf()) << "back to the fetching panel";

    // Even with the 0.5 s latency on top of the 3 s load, the ad is there by 3.5 s, so the tick at
    // 4 s can find it.
    Run(4.05);
    EXPECT_FALSE(Open(PopupIDs::rewardAdFetching)) << "closed at the tick that found the ad";
    Run(2.0);
    EXPECT_EQ(Shows(), 1u) << "the ad that loaded on the retry is shown";
    Run(3.0);
    // The closed action must stay out of the list: closing to show the ad is not the player giving
    // up.
    EXPECT_EQ(actions, std::vector<std::string>{"granted"});
}

TEST_F(RewardAdFetchingPopupTest, LaterBackAndALostConnectionCloseItAndRunNothing) {
    struct Case {
        std::string name;
        std::function<void(RewardAdFetchingPopupTest&)> close;
    };
    // The offline row runs 1.05 s because the popup is not told of the lost connection and needs a
    // tick to notice it.
    const std::vector<Case> cases = {
        {"later", [](RewardAdFetchingPopupTest& t) { t.popup->btnTwo->onClick.Invoke(); }},
        {"back", [](RewardAdFetchingPopupTest& t) { t.popups->CloseActivePopup(false); }},
        {"offline", [](RewardAdFetchingPopupTest& t) { GameConstants::IsInternetConnected = false; t.Run(1.05); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored for each row, since the offline row leaves it false.
        GameConstants::IsInternetConnected = true;
        Open();
        Run(1.0);
        c.close(*this);
        app.RunFrames(1);
        EXPECT_FALSE(Open(PopupIDs::rewardAdFetching));
        EXPECT_FALSE(popup->IsRewardTimerActive());
        // Twelve seconds outlast the 10 s wait, so a countdown that had survived the close would
        // show itself here.
        Run(12.0);
        EXPECT_TRUE(actions.empty());
        EXPECT_EQ(Shows(), 0u);
    }
}

// Buttons on a started service whose rewarded ads are paid.
struct WatchCounterTest : ManagersFixture {
    std::optional<AdServiceWorld> world;

    WatchCounterTest() {
        GameConstants::IsInternetConnected = true;
        platform::AdsBehaviour behaviour;
        behaviour.latencySeconds = 0.2;
        world.emplace(app, AdServiceWorld::Options{behaviour, {{"rewarded_watch_limit", 3}}});
    }
    ~WatchCounterTest() override {
        world.reset();
        GameConstants::IsInternetConnected = false;
    }

    void WatchPaidAd(BaseRewardedAdButton& button) {
        // The ad must be loaded before the click, or the button would have nothing to show; the 3
        // s afterwards let it run to its end and pay.
        ASSERT_TRUE(world->WaitForRewardedAd());
        button.OnWatchVideoClicked();
        Run(3.0);
    }
};

TEST_F(WatchCounterTest, OnlyWatchLimitedRewardsCountAndTheThirdStartsTheCooldown) {
    engine::UIBuilder holder = engine::UIBuilder::Root("Page").Child("Offer");
    holder.Size({500.0f, 160.0f});
    auto& unlimited = ScratchCardDoubleRewardButton::Build(holder);
    engine::UIBuilder other = engine::UIBuilder::Root("Other").Child("Offer");
    other.Size({500.0f, 160.0f});
    auto& limited = InsufficientRewardAdButton::Build(other, "free");
    int paid = 0;
    limited.OnRewardGranted = [&] { ++paid; };
    app.RunFrames(1);

    WatchPaidAd(unlimited);
    EXPECT_EQ(Preferences::RewardedWatchCounter(), 0) << "unlimited buttons leave the counter";
    // With a limit of 3, the first two paid ads take the counter to 1 and 2 without a cooldown;
    // the third sets it back to 0 and starts the timer.
    for (const int expected : {1, 2}) {
        WatchPaidAd(limited);
        EXPECT_EQ(Preferences::RewardedWatchCounter(), expected);
        EXPECT_FALSE(world->Ads().isRewardedTimerRunning);
    }
    WatchPaidAd(limited);
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(Preferences::RewardedWatchCounter(), 0);
    EXPECT_TRUE(world->Ads().isRewardedTimerRunning) << "the third paid ad starts the cooldown";

    // An ad is loaded for this click too, so an unchanged count of shows comes from the cooldown
    // and not from a missing ad.
    const std::size_t shows = world->Client().Count(Kind::ShowAd, Format::Rewarded);
    WatchPaidAd(limited);
    EXPECT_EQ(world->Client().Count(Kind::ShowAd, Format::Rewarded), shows) << "refused during the cooldown";
    EXPECT_EQ(paid, 3);
    WatchPaidAd(unlimited);
    EXPECT_EQ(world->Client().Count(Kind::ShowAd, Format::Rewarded), shows + 1) << "an unlimited button shows all the same";
}

} // namespace
} // namespace PTQ
