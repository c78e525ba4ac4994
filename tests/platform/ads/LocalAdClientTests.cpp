/*
 * Drives the local ad client without a page and compares the exact events its listeners hear with
 * a scripted behaviour. A test sets the network and the script, builds a client from them, makes
 * calls, and then advances the app to just before and just after the moment an answer is due. In
 * this presentation a shown ad runs to its end by itself, so its display, reward and close arrive
 * together after the latency. The journal component on a game object hears the app's pauses, and
 * it is shared by the cases of a test.
 */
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
#include "tests/platform/ads/AdJournal.h"

namespace platform {
namespace {

using Kind = LocalAdClient::Request::Kind;
using Format = AdObject::Format;
using Heard = std::vector<std::string>;

// What the game hears of the app going to the background and back.
class PauseJournal : public engine::Component {
public:
    // Kept in the order heard: one ad that opened and closed leaves {true, false}, and an ad that
    // never opened leaves nothing.
    std::vector<bool> pauses;

private:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// The tests' waits are built on these two times: 0.45 and 0.55 seconds lie on either side of the
// latency, 0.9 and 1.1 on either side of the load. Change a value here and those waits must change
// too.
AdsBehaviour Behaviour() {
    AdsBehaviour behaviour;
    behaviour.latencySeconds = 0.5;
    behaviour.loadSeconds = 1.0;
    return behaviour;
}

class LocalAdClientTest : public ::testing::Test {
protected:
    // The component belongs to its game object and the fixture keeps just a reference, which is
    // why app is declared, and so built, before journal.
    LocalAdClientTest() : journal(engine::GameObject::Create("Game").AddComponent<PauseJournal>()) {
        engine::NetworkReachability::Force(true);
        app.RunFrames(1);
    }
    // The forced state is set through a static call and outlasts the fixture, so it is lifted here
    // to keep an offline case from leaking into later tests.
    ~LocalAdClientTest() override { engine::NetworkReachability::Force(std::nullopt); }

    // A unit of the client with a journal listening, its ad loaded.
    std::unique_ptr<AdObject> LoadedAd(LocalAdClient& client, Format format, AdJournal& heard) {
        // The 1.1 seconds pass the load time of 1.0, and the clear removes "loaded", so the
        // caller's journal holds only what follows. The ad is ready only if the client's script
        // lets the load succeed and the network is up.
        std::unique_ptr<AdObject> ad = client.CreateAd(format, "unit");
        heard.Listen(*ad);
        ad->LoadAd();
        app.Advance(1.1);
        heard.heard.clear();
        return ad;
    }

    engine::TestApp app;
    // Its token ties the client's listeners to the fixture's lifetime.
    engine::Lifetime owner;
    PauseJournal& journal;
};

TEST_F(LocalAdClientTest, TheStartAnswersAfterItsLatencyAsTheBehaviourSays) {
    // An empty answer means that neither callback may run. Being offline gives the same error code
    // as a scripted refusal, even though the script says Ok.
    struct Case {
        const char* name;
        AdsBehaviour::Start start;
        bool online;
        std::string answer;
    };
    for (const Case& c : {Case{"ok", AdsBehaviour::Start::Ok, true, "started"},
                          Case{"refused", AdsBehaviour::Start::Fail, true, "failed 509"},
                          Case{"offline", AdsBehaviour::Start::Ok, false, "failed 509"},
                          Case{"silent", AdsBehaviour::Start::Silent, true, ""}}) {
        SCOPED_TRACE(c.name);
        engine::NetworkReachability::Force(c.online);
        AdsBehaviour behaviour = Behaviour();
        behaviour.start = c.start;
        LocalAdClient client(behaviour);
        std::vector<std::string> answers;
        client.SetInitializationListener(
            owner.Token(), [&] { answers.push_back("started"); },
            [&](const AdError& error) { answers.push_back("failed " + std::to_string(error.code)); });
        // The second call comes while the first is still under way. It is counted as a request,
        // hence 2 below, but the answer must come once.
        client.Init("1a2b3c4d5");
        client.Init("1a2b3c4d5");
        app.Advance(0.45);
        EXPECT_TRUE(answers.empty()) << "not before the latency";
        app.Advance(0.1);
        EXPECT_EQ(answers, c.answer.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.answer})
            << "a second call while starting is not a second start";
        EXPECT_EQ(client.Started(), c.answer == "started");
        EXPECT_EQ(client.Count(Kind::Init, Format::Interstitial), 2u);
    }

    // Once the network is back, a new call starts it.
    engine::NetworkReachability::Force(false);
    // The first call fails offline, and its error is ignored by the empty callback. The failure
    // must not block the client: the second call starts afresh and gives the single "started".
    LocalAdClient client(Behaviour());
    int started = 0;
    client.SetInitializationListener(owner.Token(), [&] { ++started; }, [](const AdError&) {});
    client.Init("1a2b3c4d5");
    app.Advance(1.0);
    engine::NetworkReachability::Force(true);
    client.Init("1a2b3c4d5");
    app.Advance(1.0);
    EXPECT_EQ(started, 1);
}

TEST_F(LocalAdClientTest, AUnitLoadsOnlyWhenAskedAndOneAdAtATime) {
    struct Case {
        const char* name;
        AdsBehaviour::Rewarded rewarded;
        bool online;
        Heard heard;
    };
    using R = AdsBehaviour::Rewarded;
    // The network and the script are both set before the client is built. A silent load differs
    // from a failed one in that it never ends, which decides what the third request below may do.
    for (const Case& c : {Case{"fills", R::Grant, true, {"loaded"}},
                          Case{"no fill", R::Fail, true, {"loadFailed 509"}},
                          Case{"offline", R::Grant, false, {"loadFailed 509"}},
                          Case{"silent", R::Silent, true, {}}}) {
        SCOPED_TRACE(c.name);
        engine::NetworkReachability::Force(c.online);
        AdsBehaviour behaviour = Behaviour();
        behaviour.rewarded = c.rewarded;
        LocalAdClient client(behaviour);
        AdJournal heard;
        std::unique_ptr<AdObject> ad = client.CreateAd(Format::Rewarded, "rewardedunit0001");
        heard.Listen(*ad);
        // Five seconds is far beyond the load time, so a load begun by creating the unit would
        // have been heard by now.
        app.Advance(5.0);
        EXPECT_TRUE(heard.heard.empty()) << "nothing loads by itself";

        // Both requests fall within one load. At 1.1 seconds a single event is expected, timed
        // from the first call.
        ad->LoadAd();
        ad->LoadAd();
        app.Advance(0.9);
        EXPECT_TRUE(heard.heard.empty()) << "not before the load time";
        app.Advance(0.2);
        EXPECT_EQ(heard.heard, c.heard) << "the second request joins the first";
        EXPECT_EQ(ad->IsAdReady(), c.heard == Heard{"loaded"});

        ad->LoadAd();
        app.Advance(1.1);
        // Only a load that ended in failure is tried again. With "no fill" the journal grows from
        // 1 to 2 entries; with "fills" it stays at 1 because the ad is ready, and with "silent" at
        // 0 because the first load is still pending.
        const bool again = c.heard != Heard{"loaded"} && c.rewarded != R::Silent;
        EXPECT_EQ(heard.heard.size(), c.heard.size() + (again ? 1u : 0u))
            << "a ready ad or a load under way is not loaded again; a failed one is";
        // The record counts calls, not loads, so the joined and the ignored requests are in it as
        // well.
        EXPECT_EQ(client.Count(Kind::LoadAd, Format::Rewarded), 3u);
    }
}

TEST_F(LocalAdClientTest, AShownAdEndsAsScriptedPausingTheAppAndIsUsedUp) {
    struct Case {
        const char* name;
        Format format;
        AdsBehaviour::Rewarded rewarded;
        AdsBehaviour::Interstitial interstitial;
        Heard heard;
        std::vector<bool> pauses;
    };
    using R = AdsBehaviour::Rewarded;
    using I = AdsBehaviour::Interstitial;
    // Each case sets the script of both formats, but only the one for its own format matters. A
    // display failure pauses nothing, so its expected pauses are empty.
    for (const Case& c :
         {Case{"rewarded paid", Format::Rewarded, R::Grant, I::Shown, {"displayed here", "rewarded", "closed"}, {true, false}},
          Case{"rewarded skipped", Format::Rewarded, R::Close, I::Shown, {"displayed here", "closed"}, {true, false}},
          Case{"rewarded not shown", Format::Rewarded, R::DisplayFail, I::Shown, {"displayFailed 509"}, {}},
          Case{"interstitial", Format::Interstitial, R::Grant, I::Shown, {"displayed here", "closed"}, {true, false}},
          Case{"interstitial not shown", Format::Interstitial, R::Grant, I::DisplayFail, {"displayFailed 509"}, {}}}) {
        SCOPED_TRACE(c.name);
        // The journal lives as long as the fixture, so the pauses of the case before must go
        // first.
        journal.pauses.clear();
        AdsBehaviour behaviour = Behaviour();
        behaviour.rewarded = c.rewarded;
        behaviour.interstitial = c.interstitial;
        LocalAdClient client(behaviour);
        std::vector<ImpressionData> impressions;
        client.SetImpressionListener(owner.Token(), [&](const ImpressionData& data) { impressions.push_back(data); });
        AdJournal heard;
        std::unique_ptr<AdObject> ad = LoadedAd(client, c.format, heard);
        // A script that fails the display still lets the load succeed; the failure comes only at
        // the show.
        ASSERT_TRUE(ad->IsAdReady());

        ad->ShowAd("here");
        // The ad is spent at the call itself, before the latency and before it is known whether
        // the display works.
        EXPECT_FALSE(ad->IsAdReady()) << "used up";
        app.Advance(0.45);
        EXPECT_TRUE(heard.heard.empty()) << "not before the latency";
        app.Advance(0.1);
        EXPECT_EQ(heard.heard, c.heard);
        EXPECT_EQ(journal.pauses, c.pauses);
        EXPECT_FALSE(client.AdUnderway());
        // An impression is reported for a displayed ad only, and the expected pauses tell which
        // cases display one. The size is asserted because the first element is read next.
        ASSERT_EQ(impressions.size(), c.pauses.empty() ? 0u : 1u);
        if (!impressions.empty()) {
            EXPECT_EQ(impressions[0].adUnitName, "unit");
            // A revenue that is not set reads as 0.0 and fails the check, so the value must be
            // both present and positive.
            EXPECT_GT(impressions[0].revenue.value_or(0.0), 0.0);
        }

        heard.heard.clear();
        ad->ShowAd("here");
        app.Advance(0.6);
        EXPECT_EQ(heard.heard, Heard{"displayFailed 509"}) << "a used ad does not show twice";
    }
}

TEST_F(LocalAdClientTest, OneAdAtATimeAndNoneOffline) {
    LocalAdClient client(Behaviour());
    AdJournal rewardedHeard;
    AdJournal interstitialHeard;
    std::unique_ptr<AdObject> rewarded = LoadedAd(client, Format::Rewarded, rewardedHeard);
    // This load advances the app by another 1.1 seconds, during which the rewarded ad stays ready.
    std::unique_ptr<AdObject> interstitial = LoadedAd(client, Format::Interstitial, interstitialHeard);

    rewarded->ShowAd("first");
    EXPECT_TRUE(client.AdUnderway());
    // The rewarded ad is still within its latency and not yet displayed, but it already counts as
    // under way, so this show is refused.
    interstitial->ShowAd("second");
    app.Advance(0.6);
    EXPECT_EQ(rewardedHeard.heard, (Heard{"displayed first", "rewarded", "closed"}));
    EXPECT_EQ(interstitialHeard.heard, Heard{"displayFailed 509"});

    interstitialHeard.heard.clear();
    // The refused show used up the interstitial, so it has to be loaded again; the "loaded"
    // expected below confirms that a new load took place.
    interstitial->LoadAd();
    app.Advance(1.1);
    // The network goes only after the load, which shows that a ready ad is checked against it
    // again when shown.
    engine::NetworkReachability::Force(false);
    interstitial->ShowAd("offline");
    app.Advance(0.6);
    EXPECT_EQ(interstitialHeard.heard, (Heard{"loaded", "displayFailed 509"}));
    // Three shows were asked for, but the two refused ones never paused the app, so one pair
    // remains.
    EXPECT_EQ(journal.pauses, (std::vector<bool>{true, false}));
}

TEST_F(LocalAdClientTest, ListenersAndServicesThatHaveGoneHearNothing) {
    LocalAdClient client(Behaviour());
    AdJournal heard;
    std::unique_ptr<AdObject> ad = LoadedAd(client, Format::Rewarded, heard);
    ad->ShowAd("gone");
    // The listener leaves between the show call and the display. The events are dropped, but the
    // ad itself runs on, and both pause changes still reach the game.
    heard.Forget();
    app.Advance(1.0);
    EXPECT_TRUE(heard.heard.empty());
    EXPECT_EQ(journal.pauses, (std::vector<bool>{true, false})) << "the app comes back from the ad all the same";

    auto going = std::make_unique<LocalAdClient>(Behaviour());
    AdJournal alsoHeard;
    std::unique_ptr<AdObject> orphan = going->CreateAd(Format::Interstitial, "unit");
    alsoHeard.Listen(*orphan);
    orphan->LoadAd();
    // The client goes while a load is pending and the unit lives on. Neither the pending load nor
    // the later calls on the unit may reach the destroyed client, or report anything to the
    // journal.
    going.reset();
    app.Advance(2.0);
    orphan->LoadAd();
    orphan->ShowAd("after");
    app.Advance(2.0);
    EXPECT_TRUE(alsoHeard.heard.empty()) << "a unit of a service that has gone is quiet";
}

TEST_F(LocalAdClientTest, EveryCallIsRecorded) {
    LocalAdClient client(Behaviour());
    client.ValidateIntegration();
    client.SetConsent(true);
    client.Init("1a2b3c4d5");
    client.SetPauseState(true);
    std::unique_ptr<AdObject> ad = client.CreateAd(Format::Banner, "bannerunit000001");
    // The app is not advanced in this test: calls are recorded when they are made, in order,
    // whatever becomes of them. The show is in the list although the ad had no time to load.
    ad->LoadAd();
    ad->ShowAd("home");
    EXPECT_TRUE(client.Personalised());
    // A load is recorded with the name of its unit, a show with the placement passed to it, and a
    // flag as the text "true". Calls that concern no unit leave the format at its default.
    EXPECT_EQ(client.Requests(), (std::vector<LocalAdClient::Request>{{Kind::ValidateIntegration, {}, {}},
                                                                     {Kind::SetConsent, {}, "true"},
                                                                     {Kind::Init, {}, "1a2b3c4d5"},
                                                                     {Kind::SetPauseState, {}, "true"},
                                                                     {Kind::CreateAd, Format::Banner, "bannerunit000001"},
                                                                     {Kind::LoadAd, Format::Banner, "bannerunit000001"},
                                                                     {Kind::ShowAd, Format::Banner, "home"}}));
}

TEST(AdsBehaviourTest, ReadsTheAdsSectionAndKeepsDefaultsForWrongForms) {
    const AdsBehaviour healthy;
    EXPECT_EQ(healthy.start, AdsBehaviour::Start::Ok);
    EXPECT_EQ(healthy.rewarded, AdsBehaviour::Rewarded::Grant);
    EXPECT_EQ(healthy.interstitial, AdsBehaviour::Interstitial::Shown);
    EXPECT_DOUBLE_EQ(healthy.loadSeconds, 1.0);

    // The whole number 2 is accepted for a time in seconds, and an error code other than the
    // default 509 is taken over.
    const AdsBehaviour read = AdsBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"ads": {"start": "silent", "rewarded": "displayFail", "interstitial": "failed", "latencySeconds": 2,
                    "loadSeconds": 20, "errorCode": 1022}})")));
    EXPECT_EQ(read.start, AdsBehaviour::Start::Silent);
    EXPECT_EQ(read.rewarded, AdsBehaviour::Rewarded::DisplayFail);
    EXPECT_EQ(read.interstitial, AdsBehaviour::Interstitial::Failed);
    EXPECT_DOUBLE_EQ(read.latencySeconds, 2.0);
    EXPECT_DOUBLE_EQ(read.loadSeconds, 20.0);
    EXPECT_EQ(read.errorCode, 1022);

    // The capture must exist before the section is read. Every member below is wrong in its own
    // way: a wrong type, an unknown word, a negative time or a fraction for a whole number. Each
    // keeps its default and logs one line, which makes the 6 counted at the end.
    engine::LogCapture log;
    const AdsBehaviour bad = AdsBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(
        R"({"ads": {"start": 1, "rewarded": "paid", "interstitial": true, "latencySeconds": -1, "loadSeconds": "1",
                    "errorCode": 1.5}})")));
    EXPECT_EQ(bad.start, healthy.start);
    EXPECT_EQ(bad.rewarded, healthy.rewarded);
    EXPECT_EQ(bad.interstitial, healthy.interstitial);
    EXPECT_DOUBLE_EQ(bad.latencySeconds, healthy.latencySeconds);
    EXPECT_DOUBLE_EQ(bad.loadSeconds, healthy.loadSeconds);
    EXPECT_EQ(bad.errorCode, healthy.errorCode);
    EXPECT_EQ(log.Count("[LocalAds] platform file: \"ads."), 6u);
}

} // namespace
} // namespace platform
