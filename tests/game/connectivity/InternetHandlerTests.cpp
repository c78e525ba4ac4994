/*
 * Tests the monitor that decides whether the game is online, from the device's reachability and a
 * periodic web probe. A fake transport answers the probes on another thread, while a listener on
 * the game's status event records every change reported. Tests set the reachability or the reply,
 * advance game time until enough calls or events have arrived, and compare the whole event
 * history. That history shows repeated events as well as missing ones.
 */
#include "game/connectivity/InternetHandler.h"
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TestApp.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebRequest.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"

namespace PTQ {
namespace {

// Answers every probe at once with the reply the test chose, and remembers what was asked.
class FakeTransport : public engine::WebTransport {
public:
    // Runs on the probe's thread while the test reads from its own, hence the lock around the list
    // and the atomics for the rest.
    engine::WebReply Get(engine::WebTransfer& transfer) override {
        {
            std::lock_guard lock(mutex);
            urls.push_back(transfer.Url());
        }
        engine::WebReply reply;
        reply.result = result.load();
        reply.statusCode = reply.result == engine::WebReply::Result::Success ? 204 : 0;
        // Counted last, after the address is stored and the result read. Once a test sees the new
        // count, changing result can no longer alter that reply.
        ++calls;
        return reply;
    }
    // Returns a copy, because a reference into the list would be used after the lock is released.
    // Empty when nothing has been asked yet.
    std::string LastUrl() {
        std::lock_guard lock(mutex);
        return urls.empty() ? std::string() : urls.back();
    }

    std::atomic<engine::WebReply::Result> result{engine::WebReply::Result::Success};
    std::atomic<int> calls{0};

private:
    std::mutex mutex;
    std::vector<std::string> urls;
};

// Keeps the reported states in order, so a duplicate shows up as an extra entry.
struct StateListener {
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnChanged(bool connected) { events.push_back(connected); }
    engine::Lifetime life;
    std::vector<bool> events;
};

class InternetHandlerTest : public ::testing::Test {
protected:
    // The transport goes in before a test starts a monitor, so no probe reaches the real network.
    // Starting from false makes the first successful probe a change that raises an event.
    void SetUp() override {
        engine::WebRequest::SetTransport(transport);
        GameConstants::IsInternetConnected = false;
        GameEvents::OnInternetStatusChanged.Add(&listener, &StateListener::OnChanged);
    }
    // The listener is a member of the fixture, so it has to leave the static event before it is
    // destroyed.
    void TearDown() override {
        GameEvents::OnInternetStatusChanged.Clear();
        GameConstants::IsInternetConnected = false;
        engine::NetworkReachability::Force(std::nullopt);
    }
    ~InternetHandlerTest() override { engine::WebRequest::SetTransport(nullptr); }

    InternetHandler& StartMonitor() {
        return engine::GameObject::Create("Internet").AddComponent<InternetHandler>("https://probe.test/page");
    }
    // Frames of game time with a little real time each, so the probe's thread can answer.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        // Game time alone could race through the whole limit before the other thread gets to
        // reply.
        return app.RunUntil(condition, seconds, std::chrono::microseconds(500));
    }
    // The count is a total since the fixture was made, not a number of further calls; callers
    // wanting more add to the current value.
    bool RunUntilCalls(int count) {
        return RunUntil([this, count] { return transport->calls >= count; }, 60);
    }
    bool RunUntilEvents(std::size_t count, double seconds) {
        return RunUntil([this, count] { return listener.events.size() >= count; }, seconds);
    }

    engine::TestApp app;
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    StateListener listener;
};

TEST_F(InternetHandlerTest, AnOfflineStartProbesNothingUntilTheDeviceHasANetworkThenGoesOnlineOnce) {
    engine::NetworkReachability::Force(false);
    StartMonitor();
    // Ten seconds spans two of the five-second passes, so an offline probe would have had its
    // chance.
    app.Advance(10);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(transport->calls, 0) << "no request while the device reports no network";

    engine::NetworkReachability::Force(true);
    ASSERT_TRUE(RunUntilEvents(1, 3));
    EXPECT_EQ(listener.events, std::vector<bool>{true});
    EXPECT_TRUE(GameConstants::IsInternetConnected);
    EXPECT_EQ(transport->LastUrl(), "https://probe.test/page");
}

TEST_F(InternetHandlerTest, ConsecutiveSuccessesRaiseNothingMore) {
    engine::NetworkReachability::Force(true);
    StartMonitor();
    // Four successful probes, yet a single event: only the change from false to true is reported.
    ASSERT_TRUE(RunUntilCalls(4));
    EXPECT_EQ(listener.events, std::vector<bool>{true});
}

TEST_F(InternetHandlerTest, TheFirstProbeRaisesNothingWhenItAgreesWithTheSplash) {
    engine::NetworkReachability::Force(true);
    // The monitor compares with this flag, so a first success that finds it already true is no
    // change.
    GameConstants::IsInternetConnected = true;
    StartMonitor();
    ASSERT_TRUE(RunUntilCalls(2));
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(InternetHandlerTest, GoesOfflineWhenTheDeviceLosesItsNetwork) {
    engine::NetworkReachability::Force(true);
    StartMonitor();
    ASSERT_TRUE(RunUntilEvents(1, 3));
    // Taken while online; the equal count at the end proves that going offline took no request.
    const int callsWhileOnline = transport->calls;

    engine::NetworkReachability::Force(false);
    // The 5.5 s limit leaves room for one five-second pass and little more.
    ASSERT_TRUE(RunUntilEvents(2, 5.5)) << "by the next pass, without a request";
    EXPECT_EQ(listener.events, (std::vector<bool>{true, false}));
    EXPECT_FALSE(GameConstants::IsInternetConnected);
    app.Advance(10);
    EXPECT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(transport->calls, callsWhileOnline);
}

TEST_F(InternetHandlerTest, GoesOfflineWhenAProbeFailsOrTimesOutAndBackOnlineWhenOneSucceeds) {
    engine::NetworkReachability::Force(true);
    StartMonitor();
    ASSERT_TRUE(RunUntilEvents(1, 3));

    for (const auto failure : {engine::WebReply::Result::ConnectionError, engine::WebReply::Result::TimedOut}) {
        // From online, each failure kind adds one false and each recovery one true: true, then
        // false and true for the connection error, then false and true for the timeout, five
        // events in all.
        transport->result = failure;
        ASSERT_TRUE(RunUntilEvents(listener.events.size() + 1, 10));
        EXPECT_FALSE(listener.events.back());
        const int failedCalls = transport->calls;
        // Two more failed probes have to come back before the check, or the silence would prove
        // nothing.
        ASSERT_TRUE(RunUntilCalls(failedCalls + 2));
        EXPECT_FALSE(listener.events.back()) << "failures in a row raise nothing more";

        transport->result = engine::WebReply::Result::Success;
        ASSERT_TRUE(RunUntilEvents(listener.events.size() + 1, 10));
        EXPECT_TRUE(listener.events.back());
    }
    EXPECT_EQ(listener.events, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(InternetHandlerTest, ASecondMonitorRemovesItselfAndTheFirstKeepsProbing) {
    engine::NetworkReachability::Force(true);
    InternetHandler& first = StartMonitor();
    ASSERT_TRUE(RunUntilCalls(1));
    // Keeps the token and not a reference, as the second monitor is destroyed within the next
    // frame and the token can still be asked afterwards.
    const engine::LifetimeToken second = StartMonitor().Token();
    app.RunFrames(1);

    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(InternetHandler::Instance(), &first);
    const int calls = transport->calls;
    ASSERT_TRUE(RunUntilCalls(calls + 2));
    // After the two awaited calls, 4.9 s is just under one interval, so a single monitor can add
    // at most one more: calls + 3. A second one still probing would exceed that.
    app.Advance(4.9);
    EXPECT_LE(transport->calls, calls + 3) << "one monitor's cadence: a probe every five seconds";
}

TEST_F(InternetHandlerTest, TheProbePageComesFromTheConnectivityConfiguration) {
    // The environment variable must be set, as the path is built straight from its value.
    const std::filesystem::path config =
        std::filesystem::path(std::getenv("GLYPHSTEAD_DATA_DIR")) / "config" / "connectivity.json";
    const std::optional<std::string> url = InternetHandler::ReadProbeUrl(config);
    ASSERT_TRUE(url.has_value());
    EXPECT_TRUE(url->starts_with("https://"));
    // A missing file gives an empty result, not an exception.
    EXPECT_FALSE(InternetHandler::ReadProbeUrl(config.parent_path() / "no-such-file.json").has_value());
}

} // namespace
} // namespace PTQ
