/*
 * Drives the local backend and remote config clients on virtual time and checks what they answer,
 * when they answer, and which answers are dropped. A test builds a client from a BackendBehaviour,
 * makes a call with a Lifetime's token and a callback, then moves the app's clock until the
 * callback has written to a local. Callbacks hold those locals by reference. The final test runs
 * with no app and drains the main-thread queue itself.
 */
#include "platform/backend/LocalRemoteConfigClient.h"
#include <chrono>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"
#include "platform/backend/LocalBackendClient.h"

namespace platform {
namespace {

using Outcome = BackendBehaviour::FetchOutcome;
using CallResult = RemoteConfigClient::CallResult;

// coins_per_level is also among the defaults a test sets, with another value, while extra has no
// default, so activation can be seen both replacing a value and adding a key.
BackendBehaviour Behaviour(Outcome outcome, double latency = 0.0) {
    BackendBehaviour behaviour;
    behaviour.latencySeconds = latency;
    behaviour.fetchOutcome = outcome;
    behaviour.serverValues = {{"coins_per_level", "40"}, {"extra", "x"}};
    return behaviour;
}

// Replies come on the app's clock, so frames of virtual time bring them.
class LocalRemoteConfigClientTest : public ::testing::Test {
protected:
    bool RunUntil(const std::function<bool()>& condition) { return app.RunUntil(condition, 5.0); }

    engine::TestApp app;
    engine::Lifetime owner;
};

TEST_F(LocalRemoteConfigClientTest, FetchOutcomesAndWhatTheyReport) {
    struct Case {
        Outcome outcome;
        CallResult call;
        RemoteConfigFetchInfo::Status status;
        RemoteConfigFetchInfo::FailureReason reason;
    };
    using Status = RemoteConfigFetchInfo::Status;
    using Reason = RemoteConfigFetchInfo::FailureReason;
    // Pending is still a Completed call, so the call result alone does not say that values
    // arrived. Throttled and Error both fault the call and differ only in failureReason.
    for (const Case& c : {Case{Outcome::Success, CallResult::Completed, Status::Success, Reason::None},
                          Case{Outcome::Pending, CallResult::Completed, Status::Pending, Reason::None},
                          Case{Outcome::Throttled, CallResult::Faulted, Status::Failure, Reason::Throttled},
                          Case{Outcome::Error, CallResult::Faulted, Status::Failure, Reason::Error}}) {
        LocalRemoteConfigClient client(Behaviour(c.outcome));
        std::optional<CallResult> call;
        client.Fetch(std::chrono::seconds(0), owner.Token(), [&](CallResult result) { call = result; });
        ASSERT_TRUE(RunUntil([&] { return call.has_value(); }));
        EXPECT_EQ(*call, c.call);
        EXPECT_EQ(client.LastFetchInfo().status, c.status);
        EXPECT_EQ(client.LastFetchInfo().failureReason, c.reason);
    }
}

TEST_F(LocalRemoteConfigClientTest, FetchedValuesAnswerOnlyOnceActivated) {
    LocalRemoteConfigClient client(Behaviour(Outcome::Success, 0.01));
    bool defaultsSet = false;
    client.SetDefaults({{"coins_per_level", "10"}, {"hint_use_coins", "50"}}, owner.Token(), [&] { defaultsSet = true; });
    ASSERT_TRUE(RunUntil([&] { return defaultsSet; }));
    bool fetched = false;
    client.Fetch(std::chrono::seconds(0), owner.Token(), [&](CallResult) { fetched = true; });
    ASSERT_TRUE(RunUntil([&] { return fetched; }));
    // The server's 40 has arrived but is held back: the default 10 still answers and extra is not
    // yet a key.
    EXPECT_EQ(client.GetValue("coins_per_level"), "10");
    EXPECT_EQ(client.Keys(), (std::vector<std::string>{"coins_per_level", "hint_use_coins"}));

    std::optional<bool> activated;
    client.Activate(owner.Token(), [&](bool changed) { activated = changed; });
    ASSERT_TRUE(RunUntil([&] { return activated.has_value(); }));
    EXPECT_TRUE(*activated);
    EXPECT_EQ(client.GetValue("coins_per_level"), "40");
    EXPECT_EQ(client.GetValue("hint_use_coins"), "50");
    // The vectors compare in order: the defaults' keys keep their places and the key only the
    // server has comes last.
    EXPECT_EQ(client.Keys(), (std::vector<std::string>{"coins_per_level", "hint_use_coins", "extra"}));
}

TEST_F(LocalRemoteConfigClientTest, RepliesToAnOwnerThatHasGoneAreDropped) {
    LocalRemoteConfigClient client(Behaviour(Outcome::Success, 0.02));
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    bool other = false;
    client.Fetch(std::chrono::seconds(0), caller->Token(), [&](CallResult) { answered = true; });
    // Asked second with the same latency, so its answer shows that the time for the first one has
    // come as well.
    client.Fetch(std::chrono::seconds(0), owner.Token(), [&](CallResult) { other = true; });
    caller.reset();
    ASSERT_TRUE(RunUntil([&] { return other; }));
    EXPECT_FALSE(answered);
}

TEST_F(LocalRemoteConfigClientTest, AClientThatGoesWithRepliesWaitingDropsThem) {
    bool answered = false;
    {
        // The owner outlives this block, so its token stays good and the dropping has to come from
        // the client's own end.
        LocalRemoteConfigClient client(Behaviour(Outcome::Success, 5.0));
        client.Fetch(std::chrono::seconds(0), owner.Token(), [&](CallResult) { answered = true; });
    }
    app.Advance(6.0);
    EXPECT_FALSE(answered);
}

TEST_F(LocalRemoteConfigClientTest, AnswersComeAfterTheLatencyOfTheAppsClock) {
    BackendBehaviour behaviour = Behaviour(Outcome::Success, 0.5);
    behaviour.dependencyStatus = DependencyStatus::UnavailablePermission;
    LocalBackendClient backend(behaviour);
    LocalRemoteConfigClient remote(behaviour);
    std::optional<DependencyStatus> status;
    std::optional<CallResult> fetched;
    backend.CheckAndFixDependencies(owner.Token(), [&](DependencyStatus answer) { status = answer; });
    remote.Fetch(std::chrono::seconds(0), owner.Token(), [&](CallResult result) { fetched = result; });
    // 0.45 stops short of the 0.5 latency, and the 0.1 further down brings the clock to 0.55, just
    // past it.
    app.Advance(0.45);
    EXPECT_FALSE(status.has_value()) << "not before the latency";
    EXPECT_FALSE(fetched.has_value()) << "not before the latency";
    app.Advance(0.1);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, DependencyStatus::UnavailablePermission);
    EXPECT_EQ(fetched, CallResult::Completed);
}

TEST_F(LocalRemoteConfigClientTest, APausedGameStillHearsTheService) {
    LocalBackendClient backend(Behaviour(Outcome::Success, 0.5));
    std::optional<DependencyStatus> status;
    // Game time stands still at scale zero, yet an advance of 0.6 must still carry the 0.5 latency
    // to its end.
    engine::Time::timeScale = 0.0f;
    backend.CheckAndFixDependencies(owner.Token(), [&](DependencyStatus answer) { status = answer; });
    app.Advance(0.6);
    EXPECT_TRUE(status.has_value()) << "the latency is real time, not game time";
}

// No TestApp runs here, so there is no app clock to count the 0.5 latency, and a single Drain
// brings the answer.
TEST(LocalBackendClientWithoutAnApp, AnswersOnTheNextDrain) {
    engine::MainThread::BindToCurrentThread();
    engine::Lifetime owner;
    LocalBackendClient backend(Behaviour(Outcome::Success, 0.5));
    std::optional<DependencyStatus> status;
    backend.CheckAndFixDependencies(owner.Token(), [&](DependencyStatus answer) { status = answer; });
    engine::MainThread::Drain();
    EXPECT_EQ(status, DependencyStatus::Available);
}

} // namespace
} // namespace platform
