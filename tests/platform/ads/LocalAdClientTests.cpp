#include "platform/ads/LocalAdClient.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/net/NetworkReachability.h"

namespace platform {
namespace {

using Kind = LocalAdClient::Request::Kind;
using RewardedEnd = AdClient::RewardedEnd;
using InterstitialEnd = AdClient::InterstitialEnd;

// What the game hears of the app going to the background and back.
class PauseJournal : public engine::Component {
public:
    std::vector<bool> pauses;

private:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

AdsBehaviour Behaviour(AdsBehaviour::Rewarded rewarded, AdsBehaviour::Interstitial interstitial) {
    AdsBehaviour behaviour;
    behaviour.rewarded = rewarded;
    behaviour.interstitial = interstitial;
    behaviour.latencySeconds = 0.5;
    return behaviour;
}

class LocalAdClientTest : public ::testing::Test {
protected:
    LocalAdClientTest() : journal(engine::GameObject::Create("Game").AddComponent<PauseJournal>()) {
        engine::NetworkReachability::Force(true);
        app.RunFrames(1);
    }
    ~LocalAdClientTest() override { engine::NetworkReachability::Force(std::nullopt); }

    engine::TestApp app;
    engine::Lifetime owner;
    PauseJournal& journal;
};

TEST_F(LocalAdClientTest, EachScriptedOutcomeArrivesOnceAfterTheLatency) {
    struct Case {
        AdsBehaviour::Rewarded rewarded;
        AdsBehaviour::Interstitial interstitial;
        RewardedEnd rewardedEnd;
        InterstitialEnd interstitialEnd;
        // A shown ad pauses the app and resumes it when it closes.
        std::vector<bool> pauses;
    };
    using R = AdsBehaviour::Rewarded;
    using I = AdsBehaviour::Interstitial;
    for (const Case& c : {Case{R::Grant, I::Shown, RewardedEnd::Paid, InterstitialEnd::Shown, {true, false, true, false}},
                          Case{R::Close, I::Failed, RewardedEnd::Closed, InterstitialEnd::Failed, {true, false}},
                          Case{R::Fail, I::Failed, RewardedEnd::Failed, InterstitialEnd::Failed, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.rewarded));
        journal.pauses.clear();
        LocalAdClient client(Behaviour(c.rewarded, c.interstitial));
        std::vector<RewardedEnd> rewarded;
        client.ShowRewardedAd("level_endscreen_multiplier_btn", owner.Token(),
                              [&](RewardedEnd end) { rewarded.push_back(end); });
        app.Advance(0.45);
        EXPECT_TRUE(rewarded.empty()) << "not before the latency";
        app.Advance(0.1);
        EXPECT_EQ(rewarded, std::vector<RewardedEnd>{c.rewardedEnd});

        std::vector<InterstitialEnd> interstitials;
        client.ShowInterstitialAd("gameplay_finished", owner.Token(),
                                  [&](InterstitialEnd end) { interstitials.push_back(end); });
        app.Advance(0.45);
        EXPECT_TRUE(interstitials.empty()) << "not before the latency";
        app.Advance(5.0);
        EXPECT_EQ(interstitials, std::vector<InterstitialEnd>{c.interstitialEnd});
        EXPECT_EQ(journal.pauses, c.pauses);
        EXPECT_FALSE(client.AdUnderway());
        EXPECT_EQ(client.Requests(), (std::vector<LocalAdClient::Request>{
                                         {Kind::RewardedAd, "level_endscreen_multiplier_btn"},
                                         {Kind::InterstitialAd, "gameplay_finished"}}));
    }
}

TEST_F(LocalAdClientTest, AnAdForACallerThatHasGoneStillEndsButIsNotAnswered) {
    LocalAdClient client(Behaviour(AdsBehaviour::Rewarded::Grant, AdsBehaviour::Interstitial::Shown));
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    client.ShowRewardedAd("scratch_card_2x_btn", caller->Token(), [&](RewardedEnd) { answered = true; });
    client.ShowInterstitialAd("gameplay_back", caller->Token(), [&](InterstitialEnd) { answered = true; });
    caller.reset();
    app.Advance(1.0);
    EXPECT_FALSE(answered);
    EXPECT_EQ(journal.pauses, (std::vector<bool>{true, false})) << "the app comes back from the ad all the same";
    EXPECT_FALSE(client.AdUnderway());
}

TEST_F(LocalAdClientTest, AServiceThatGoesWithAnAnswerWaitingDropsIt) {
    bool answered = false;
    for (const double latency : {0.0, 0.5}) {
        AdsBehaviour behaviour;
        behaviour.latencySeconds = latency;
        auto client = std::make_unique<LocalAdClient>(behaviour);
        client->ShowRewardedAd("scratch_card_2x_btn", owner.Token(), [&](RewardedEnd) { answered = true; });
        client.reset();
        app.Advance(1.0);
        EXPECT_FALSE(answered) << latency;
    }
}

TEST_F(LocalAdClientTest, WithoutANetworkOrWhileAnotherAdIsOnTheWayNothingShows) {
    LocalAdClient client(AdsBehaviour{});
    std::vector<std::string> ends;
    const auto rewarded = [&](RewardedEnd end) { ends.push_back(end == RewardedEnd::Failed ? "failed" : "shown"); };
    const auto interstitial = [&](InterstitialEnd end) {
        ends.push_back(end == InterstitialEnd::Failed ? "failed" : "shown");
    };

    engine::NetworkReachability::Force(false);
    client.ShowRewardedAd("scratch_card_2x_btn", owner.Token(), rewarded);
    client.ShowInterstitialAd("gameplay_finished", owner.Token(), interstitial);
    app.Advance(1.0);
    EXPECT_EQ(ends, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_TRUE(journal.pauses.empty());

    ends.clear();
    engine::NetworkReachability::Force(true);
    client.ShowInterstitialAd("gameplay_finished", owner.Token(), interstitial);
    EXPECT_TRUE(client.AdUnderway());
    client.ShowRewardedAd("scratch_card_2x_btn", owner.Token(), rewarded);
    app.Advance(1.0);
    EXPECT_EQ(ends, (std::vector<std::string>{"shown", "failed"})) << "one ad at a time";
    EXPECT_EQ(journal.pauses, (std::vector<bool>{true, false}));
}

TEST_F(LocalAdClientTest, BannerCallsAreRecorded) {
    LocalAdClient client(AdsBehaviour{});
    EXPECT_FALSE(client.BannerShown());
    client.ShowBanner();
    EXPECT_TRUE(client.BannerShown());
    client.HideBanner();
    EXPECT_FALSE(client.BannerShown());
    EXPECT_EQ(client.Requests(), (std::vector<LocalAdClient::Request>{{Kind::ShowBanner, ""}, {Kind::HideBanner, ""}}));
}

TEST(AdsBehaviourTest, ReadsTheAdsSectionAndKeepsDefaultsForWrongForms) {
    const AdsBehaviour healthy;
    EXPECT_EQ(healthy.rewarded, AdsBehaviour::Rewarded::Grant);
    EXPECT_EQ(healthy.interstitial, AdsBehaviour::Interstitial::Shown);

    const AdsBehaviour read = AdsBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"ads": {"rewarded": "close", "interstitial": "failed", "latencySeconds": 2}})")));
    EXPECT_EQ(read.rewarded, AdsBehaviour::Rewarded::Close);
    EXPECT_EQ(read.interstitial, AdsBehaviour::Interstitial::Failed);
    EXPECT_DOUBLE_EQ(read.latencySeconds, 2.0);
    EXPECT_EQ(AdsBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(R"({"ads": {"rewarded": "fail"}})")))
                  .rewarded,
              AdsBehaviour::Rewarded::Fail);

    engine::LogCapture log;
    const AdsBehaviour bad = AdsBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"ads": {"rewarded": "paid", "interstitial": true, "latencySeconds": -1}})")));
    EXPECT_EQ(bad.rewarded, healthy.rewarded);
    EXPECT_EQ(bad.interstitial, healthy.interstitial);
    EXPECT_DOUBLE_EQ(bad.latencySeconds, healthy.latencySeconds);
    EXPECT_EQ(log.Count("[LocalAds] platform file: \"ads."), 3u);
}

} // namespace
} // namespace platform
