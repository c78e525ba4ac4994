/*
 * Drives a LocalAttributionClient on simulated time with a forced network state, and checks what
 * the client records and what its response listener hears. A test builds a client from scripted
 * response codes and a half-second latency, usually opens it through the fixture, then starts it,
 * sends events and advances the app's time. An answer shows up in two places: the listener pushes
 * it into the fixture's list, and the client keeps it among its own answers. Order matters: a
 * start or an event before the initialisation is dropped, while an event between the
 * initialisation and the start waits for the start.
 */
#include "platform/attribution/LocalAttributionClient.h"
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TestApp.h"
#include "engine/net/NetworkReachability.h"
#include "platform/common/PlatformFile.h"

namespace platform {
namespace {

using Event = LocalAttributionClient::Event;
using Values = AttributionClient::Values;

constexpr const char* kKey = "aB3dE5fG7hJ9kL1mN3pQ5r";

class LocalAttributionClientTest : public ::testing::Test {
protected:
    // Forced online so that the outcome does not hang on the machine's own network. The setting is
    // static and would outlive the test, so the destructor withdraws it with nullopt.
    LocalAttributionClientTest() { engine::NetworkReachability::Force(true); }
    ~LocalAttributionClientTest() override { engine::NetworkReachability::Force(std::nullopt); }

    // Initialised and listened to, answering after half a second.
    void Open(LocalAttributionClient& client) {
        // The listener is bound to the fixture's lifetime token and set before Init, so it is in
        // place before any request can be answered.
        client.SetResponseListener(owner.Token(), [this](int code) { heard.push_back(code); });
        client.Init(kKey);
    }

    // An empty list scripts no code at all, and requests are then answered with 200.
    static AttributionBehaviour Behaviour(std::vector<int> responses = {}) {
        return AttributionBehaviour{std::move(responses), 0.5};
    }

    engine::TestApp app;
    engine::Lifetime owner;
    std::vector<int> heard;
};

TEST_F(LocalAttributionClientTest, OnlyAKeyOfTwentyTwoLettersAndDigitsInitialisesTheClient) {
    struct Case {
        std::string key;
        bool accepted;
    };
    // The refused keys miss the rule from both sides: one is 21 characters long and one 23, while
    // those with a hyphen or a space have the right length of 22 and fail on that one character
    // alone.
    for (const Case& c : {Case{kKey, true}, Case{"ABCDEFGHIJKLMNOPQRSTUV", true}, Case{"0123456789012345678901", true},
                          Case{"aB3dE5fG7hJ9kL1mN3pQ5", false}, Case{"aB3dE5fG7hJ9kL1mN3pQ5rs", false},
                          Case{"aB3dE5fG7hJ9kL1mN3pQ-r", false}, Case{"aB3dE5fG7hJ9kL1mN3pQ r", false},
                          Case{"", false}, Case{"aB3dE5fG7hJ9kL1mN3p\xc3\xa9", false}}) {
        SCOPED_TRACE(c.key);
        engine::LogCapture log;
        LocalAttributionClient client(Behaviour());
        client.Init(c.key);
        EXPECT_EQ(client.Initialized(), c.accepted);
        EXPECT_EQ(client.DeveloperKeys(), std::vector<std::string>{c.key}) << "refused keys are recorded too";
        EXPECT_EQ(log.Contains("the developer key is refused"), !c.accepted);
        // A search for an empty text succeeds in any log line, so the check that the key stays out
        // of the log would fail for the empty key without meaning anything.
        if (!c.key.empty()) {
            EXPECT_FALSE(log.Contains(c.key)) << "the key is a credential";
        }
    }
}

TEST_F(LocalAttributionClientTest, AStartOrAnEventBeforeTheInitialisationIsIgnoredAndLogged) {
    engine::LogCapture log;
    LocalAttributionClient client(Behaviour());
    client.SetResponseListener(owner.Token(), [this](int code) { heard.push_back(code); });
    client.Start();
    client.SendEvent("level_start", std::nullopt);
    // Ten times the latency: a request that had been queued rather than dropped would have been
    // answered by now.
    app.Advance(5.0);
    EXPECT_FALSE(client.Started());
    EXPECT_EQ(client.IgnoredStarts(), 1u);
    EXPECT_TRUE(client.Events().empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Contains("a start before the initialisation is ignored"));
    EXPECT_TRUE(log.Contains("the event \"level_start\" before the initialisation is ignored"));
}

TEST_F(LocalAttributionClientTest, EachRequestTakesTheNextScriptedCodeThenTwoHundred) {
    struct Case {
        const char* name;
        std::vector<int> responses;
        std::vector<int> heard;
    };
    // Three requests are made per case: the start and two events. With {500} the start takes the
    // 500 and both events fall back to 200; with four codes the last 500 is left over.
    for (const Case& c : {Case{"healthy", {}, {200, 200, 200}}, Case{"one failure", {500}, {500, 200, 200}},
                          Case{"longer than the requests", {503, 404, 500, 500}, {503, 404, 500}}}) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so codes from the case before must go. The
        // client is new in each round and begins its script afresh.
        heard.clear();
        LocalAttributionClient client(Behaviour(c.responses));
        Open(client);
        client.Start();
        client.SendEvent("level_start", Values{{"level", "3"}});
        // The start and the first event are due at 0.5, so 0.45 is just short. The second event,
        // sent at 0.45, is due at 0.95, and the next advance runs to 1.45, past them all.
        app.Advance(0.45);
        EXPECT_TRUE(heard.empty()) << "not before the latency";
        client.SendEvent("coin_shop_pressed", std::nullopt);
        app.Advance(1.0);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(client.Answers(), c.heard);
    }
}

TEST_F(LocalAttributionClientTest, EventsAreRecordedInOrderAndThoseBeforeTheStartWaitForIt) {
    // The single 500 shows who goes first: it must land on the start, although two events were
    // sent before it. It also shows that a failed start does not hold the waiting events back.
    LocalAttributionClient client(Behaviour({500}));
    Open(client);
    client.SendEvent("first", std::nullopt);
    client.SendEvent("second", Values{{"af_level", "2"}, {"af_score", "10"}});
    app.Advance(5.0);
    EXPECT_TRUE(heard.empty()) << "nothing is sent before the start";
    client.Start();
    client.SendEvent("third", Values{});
    app.Advance(1.0);
    EXPECT_EQ(heard, (std::vector<int>{500, 200, 200, 200})) << "the start, then the waiting events, then the new one";
    // An event sent without values and one sent with an empty set stay distinct in the record:
    // nullopt for the first, Values{} for the third.
    EXPECT_EQ(client.Events(), (std::vector<Event>{{"first", std::nullopt},
                                                   {"second", Values{{"af_level", "2"}, {"af_score", "10"}}},
                                                   {"third", Values{}}}));
    EXPECT_EQ(client.Starts(), 1u);
}

TEST_F(LocalAttributionClientTest, RequestsMadeOfflineAreAnsweredOnceTheDeviceIsOnline) {
    LocalAttributionClient client(Behaviour());
    Open(client);
    engine::NetworkReachability::Force(false);
    client.Start();
    app.Advance(10.0);
    EXPECT_TRUE(heard.empty());
    engine::NetworkReachability::Force(true);
    // Longer than the half-second latency on purpose: the test requires the answer within 1.1
    // seconds of coming online, not at an exact moment.
    app.Advance(1.1);
    EXPECT_EQ(heard, std::vector<int>{200});
}

TEST_F(LocalAttributionClientTest, AListenerThatHasGoneHearsNothingButTheAnswerIsRecorded) {
    LocalAttributionClient client(Behaviour());
    {
        // The token's owner dies at the end of this block, before the client is even initialised.
        // The callback itself captures the fixture, which is still alive, so a wrong call would
        // show up as an entry in the list and not as a crash.
        engine::Lifetime gone;
        client.SetResponseListener(gone.Token(), [this](int code) { heard.push_back(code); });
    }
    client.Init(kKey);
    client.Start();
    app.Advance(1.0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(client.Answers(), std::vector<int>{200});
}

TEST_F(LocalAttributionClientTest, AdRevenueIsRecordedWithItsParameters) {
    LocalAttributionClient client(Behaviour());
    Open(client);
    client.LogAdRevenue({"ironSource", "LevelPlay", "USD", 0.0125, {{"country", "BR"}, {"ad_type", "REWARDED"}}});
    ASSERT_EQ(client.AdRevenues().size(), 1u);
    const AttributionClient::AdRevenue& revenue = client.AdRevenues()[0];
    EXPECT_EQ(revenue.monetizationNetwork, "ironSource");
    EXPECT_EQ(revenue.mediationNetwork, "LevelPlay");
    EXPECT_EQ(revenue.currency, "USD");
    EXPECT_DOUBLE_EQ(revenue.revenue, 0.0125);
    EXPECT_EQ(revenue.parameters, (Values{{"country", "BR"}, {"ad_type", "REWARDED"}}));
    // Twice the latency, so that an answer to the revenue record, had it been sent as a request,
    // would have been heard.
    app.Advance(1.0);
    EXPECT_TRUE(heard.empty()) << "ad revenue is no request of the client's";
}

TEST_F(LocalAttributionClientTest, TheSectionScriptsTheCodesAndABadListKeepsTheDefault) {
    struct Case {
        const char* section;
        std::vector<int> responses;
        bool warned;
    };
    // One bad entry discards the whole list: [500, "200"] yields no codes, not {500}. An explicit
    // empty list and a missing section give the same result as a bad list, so only the warning
    // tells them apart.
    for (const Case& c : {Case{R"({"attribution": {"responses": [500, 200, 404]}})", {500, 200, 404}, false},
                          Case{R"({"attribution": {"responses": []}})", {}, false},
                          Case{R"({"attribution": {"responses": [500, "200"]}})", {}, true},
                          Case{R"({"attribution": {"responses": [99]}})", {}, true},
                          Case{R"({"attribution": {"responses": 500}})", {}, true}, Case{R"({})", {}, false}}) {
        SCOPED_TRACE(c.section);
        engine::LogCapture log;
        const AttributionBehaviour read = AttributionBehaviour::From(PlatformFile(nlohmann::ordered_json::parse(c.section)));
        EXPECT_EQ(read.responses, c.responses);
        EXPECT_EQ(log.Contains("\"attribution.responses\" must be"), c.warned);
    }
}

} // namespace
} // namespace platform
