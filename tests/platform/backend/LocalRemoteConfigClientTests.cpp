#include "platform/backend/LocalRemoteConfigClient.h"
#include <chrono>
#include <thread>
#include <gtest/gtest.h>
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "platform/backend/LocalBackendClient.h"

namespace platform {
namespace {

using Outcome = BackendBehaviour::FetchOutcome;
using CallResult = RemoteConfigClient::CallResult;

// Drains the main-thread queue until the condition holds or a second has passed.
template <typename Condition>
bool DrainUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

BackendBehaviour Behaviour(Outcome outcome, double latency = 0.0) {
    BackendBehaviour behaviour;
    behaviour.latencySeconds = latency;
    behaviour.fetchOutcome = outcome;
    behaviour.serverValues = {{"coins_per_level", "40"}, {"extra", "x"}};
    return behaviour;
}

class LocalRemoteConfigClientTest : public ::testing::Test {
protected:
    LocalRemoteConfigClientTest() { engine::MainThread::BindToCurrentThread(); }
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
    for (const Case& c : {Case{Outcome::Success, CallResult::Completed, Status::Success, Reason::None},
                          Case{Outcome::Pending, CallResult::Completed, Status::Pending, Reason::None},
                          Case{Outcome::Throttled, CallResult::Faulted, Status::Failure, Reason::Throttled},
                          Case{Outcome::Error, CallResult::Faulted, Status::Failure, Reason::Error}}) {
        LocalRemoteConfigClient client(Behaviour(c.outcome));
        std::optional<CallResult> call;
        client.Fetch(std::chrono::seconds(0), owner.Token(), [&](CallResult result) { call = result; });
        ASSERT_TRUE(DrainUntil([&] { return call.has_value(); }));
        EXPECT_EQ(*call, c.call);
        EXPECT_EQ(client.LastFetchInfo().status, c.status);
        EXPECT_EQ(client.LastFetchInfo().failureReason, c.reason);
    }
}

TEST_F(LocalRemoteConfigClientTest, FetchedValuesAnswerOnlyOnceActivated) {
    LocalRemoteConfigClient client(Behaviour(Outcome::Success, 0.01));
    bool defaultsSet = false;
    client.SetDefaults({{"coins_per_level", "10"}, {"hint_use_coins", "50"}}, owner.Token(), [&] { defaultsSet = true; });
    ASSERT_TRUE(DrainUntil([&] { return defaultsSet; }));
    bool fetched = false;
    client.Fetch(std::chrono::seconds(0), owner.Token(), [&](CallResult) { fetched = true; });
    ASSERT_TRUE(DrainUntil([&] { return fetched; }));
    EXPECT_EQ(client.GetValue("coins_per_level"), "10");
    EXPECT_EQ(client.Keys(), (std::vector<std::string>{"coins_per_level", "hint_use_coins"}));

    std::optional<bool> activated;
    client.Activate(owner.Token(), [&](bool changed) { activated = changed; });
    ASSERT_TRUE(DrainUntil([&] { return activated.has_value(); }));
    EXPECT_TRUE(*activated);
    EXPECT_EQ(client.GetValue("coins_per_level"), "40");
    EXPECT_EQ(client.GetValue("hint_use_coins"), "50");
    EXPECT_EQ(client.Keys(), (std::vector<std::string>{"coins_per_level", "hint_use_coins", "extra"}));
}

TEST_F(LocalRemoteConfigClientTest, RepliesToAnOwnerThatHasGoneAreDropped) {
    LocalRemoteConfigClient client(Behaviour(Outcome::Success, 0.02));
    auto caller = std::make_unique<engine::Lifetime>();
    bool answered = false;
    bool other = false;
    client.Fetch(std::chrono::seconds(0), caller->Token(), [&](CallResult) { answered = true; });
    client.Fetch(std::chrono::seconds(0), owner.Token(), [&](CallResult) { other = true; });
    caller.reset();
    ASSERT_TRUE(DrainUntil([&] { return other; }));
    EXPECT_FALSE(answered);
}

TEST_F(LocalRemoteConfigClientTest, AClientThatGoesWithRepliesWaitingJoinsItsThreadAndDropsThem) {
    bool answered = false;
    {
        LocalRemoteConfigClient client(Behaviour(Outcome::Success, 5.0));
        client.Fetch(std::chrono::seconds(0), owner.Token(), [&](CallResult) { answered = true; });
    }
    engine::MainThread::Drain();
    EXPECT_FALSE(answered);
}

TEST_F(LocalRemoteConfigClientTest, DependencyCheckAnswersItsStatusAfterTheLatency) {
    BackendBehaviour behaviour = Behaviour(Outcome::Success, 0.02);
    behaviour.dependencyStatus = DependencyStatus::UnavailablePermission;
    LocalBackendClient backend(behaviour);
    std::optional<DependencyStatus> status;
    const auto asked = std::chrono::steady_clock::now();
    backend.CheckAndFixDependencies(owner.Token(), [&](DependencyStatus answer) { status = answer; });
    engine::MainThread::Drain();
    EXPECT_FALSE(status.has_value()) << "not before the latency";
    ASSERT_TRUE(DrainUntil([&] { return status.has_value(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(20));
    EXPECT_EQ(*status, DependencyStatus::UnavailablePermission);
}

} // namespace
} // namespace platform
