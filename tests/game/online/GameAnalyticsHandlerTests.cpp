/*
 * Tests an analytics handler against a fake client and a temporary settings store, checking which
 * events are sent, in which frame, and which stay stored. SinkWorld owns the store, the client and
 * the running app, and drives them through the static GameEvents and GameConstants. Each table
 * case starts a world, marks frame 0, runs a script, then ten more frames, and compares the sent
 * lines and stored names. The remaining tests cover repeated requests, the exact stored text,
 * pausing, and a queue that cannot be read.
 */
#include "game/online/GameAnalyticsHandler.h"
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/core/Time.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "tests/game/core/TempSettingsStore.h"
#include "tests/game/online/FakeAnalyticsClient.h"

namespace PTQ {
namespace {

// One run of the game after another on the same settings store; a kill drops what was not saved.
class SinkWorld {
public:
    // The flags and listeners are static and outlive a world, so they are wiped first. The flags
    // are set before Launch so that the handler starts under the conditions the test asked for.
    explicit SinkWorld(bool ready = false, bool online = false) {
        GameConstants::Reset();
        GameEvents::Clear();
        GameConstants::isFirebaseInitialized = ready;
        GameConstants::IsInternetConnected = online;
        Launch();
    }
    ~SinkWorld() {
        app->Shutdown();
        GameEvents::Clear();
        GameConstants::Reset();
    }

    void Raise(const std::string& name) { GameEvents::LogAnalyticsEvent(name); }
    void Frames(int count) { app->RunFrames(count); }
    // The next run starts its frames at 0 again; what was sent so far keeps its frames.
    void Kill() {
        // Must run before the client's list is cleared and startFrame moves, since the labels are
        // computed from both. SentByFrame begins with the old contents of earlier, so lines add up
        // over several kills.
        earlier = SentByFrame();
        client.sent.clear();
        store.Reopen();
        app.reset();
        GameEvents::Clear();
        // Reset would wipe both flags, so they are carried across it: a kill ends the game, not
        // the connection or the backend.
        const bool online = GameConstants::IsInternetConnected;
        const bool ready = GameConstants::isFirebaseInitialized;
        GameConstants::Reset();
        GameConstants::IsInternetConnected = online;
        GameConstants::isFirebaseInitialized = ready;
        Launch();
        startFrame = engine::Time::frameCount;
    }
    // The stored queue's names as the next launch would read them, saved or not.
    std::vector<std::string> Stored() {
        store.Reopen();
        std::vector<std::string> names;
        for (const OfflineEventData& event : Preferences::OfflineEvents().events) {
            names.push_back(event.eventName);
        }
        return names;
    }
    // Each sent event as "name@frame", frames counted from the start of the script, or of the run
    // after a kill.
    std::vector<std::string> SentByFrame() const {
        std::vector<std::string> lines = earlier;
        for (const FakeAnalyticsClient::Sent& one : client.sent) {
            // With startFrame 5, an event sent in frame 6 reads "@1".
            lines.push_back(one.line + "@" + std::to_string(one.frame - startFrame));
        }
        return lines;
    }
    void MarkStart() { startFrame = engine::Time::frameCount; }

    TempSettingsStore store;
    FakeAnalyticsClient client;
    // Declared after store and client, so it is destroyed before them. Being optional lets Kill
    // end one run and Launch build the next within the same world.
    std::optional<engine::TestApp> app;

private:
    void Launch() {
        app.emplace();
        engine::GameObject::Create("@GameAnalyitcsHandler").AddComponent<GameAnalyticsHandler>();
    }

    std::int64_t startFrame = 0;
    std::vector<std::string> earlier;
};

struct SinkCase {
    const char* name;
    bool readyAtStart;
    bool onlineAtStart;
    std::function<void(SinkWorld&)> script;
    std::vector<std::string> sent;
    std::vector<std::string> stored;
};

// GoogleTest prints a parameter through this function, so a failing case shows its name.
void PrintTo(const SinkCase& row, std::ostream* out) { *out << row.name; }

void RaiseThree(SinkWorld& world) {
    world.Raise("a");
    world.Raise("b");
    world.Raise("c");
}

class SinkTest : public ::testing::TestWithParam<SinkCase> {};

TEST_P(SinkTest, SendsEachEventOnceAndStoresWhatIsLeft) {
    const SinkCase& row = GetParam();
    SinkWorld world(row.readyAtStart, row.onlineAtStart);
    // The handler gets one frame before counting starts, so whatever the script sends directly is
    // labelled "@0".
    world.Frames(1);
    world.MarkStart();
    row.script(world);
    world.Frames(10);
    EXPECT_EQ(world.SentByFrame(), row.sent);
    EXPECT_EQ(world.Stored(), row.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Sink, SinkTest,
    ::testing::Values(
        SinkCase{"ReadyAndOnlineSendAtOnce", true, true, RaiseThree, {"a@0", "b@0", "c@0"}, {}},
        SinkCase{"OfflineQueuesAndStores", true, false, RaiseThree, {}, {"a", "b", "c"}},
        SinkCase{"BackendNotReadyQueues", false, true, RaiseThree, {}, {"a", "b", "c"}},
        SinkCase{"ComingOnlineSendsOnePerFrame", true, false,
                 [](SinkWorld& world) {
                     RaiseThree(world);
                     GameEvents::ChangeInternetState(true);
                 },
                 {"a@1", "b@2", "c@3"}, {}},
        SinkCase{"BackendReadySendsOnePerFrame", false, true,
                 [](SinkWorld& world) {
                     RaiseThree(world);
                     // The first event leaves within this call, before another frame runs, hence
                     // "a@0"; the other two follow one frame apart.
                     GameEvents::FirebaseInitialized();
                 },
                 {"a@0", "b@1", "c@2"}, {}},
        SinkCase{"OnlineBeforeTheBackendWaitsForIt", false, false,
                 [](SinkWorld& world) {
                     RaiseThree(world);
                     GameEvents::ChangeInternetState(true);
                     // Three frames pass with the backend not ready and nothing may be sent. The
                     // next frame is the fourth, so the queue leaves at 4, 5 and 6.
                     world.Frames(3);
                     GameEvents::FirebaseInitialized();
                 },
                 {"a@4", "b@5", "c@6"}, {}},
        SinkCase{"BackendBeforeASilentOnlineFlagWaitsForIt", false, false,
                 [](SinkWorld& world) {
                     RaiseThree(world);
                     GameEvents::FirebaseInitialized();
                     world.Frames(3);
                     // Only the flag changes and no event is raised, so the handler has to notice
                     // it by itself while waiting.
                     GameConstants::IsInternetConnected = true;
                 },
                 {"a@4", "b@5", "c@6"}, {}},
        SinkCase{"OfflineMidPassKeepsTheRest", true, false,
                 [](SinkWorld& world) {
                     RaiseThree(world);
                     GameEvents::ChangeInternetState(true);
                     world.Frames(1);
                     // Frame 1 has already sent "a". The ten frames that follow run offline, so
                     // "b" and "c" must still be stored at the end.
                     GameConstants::IsInternetConnected = false;
                 },
                 {"a@1"}, {"b", "c"}},
        SinkCase{"AThrowingClientCountsTheEventAsSent", true, false,
                 [](SinkWorld& world) {
                     // The failed "b" still appears among the sent lines and is not stored, so it
                     // is not retried, and "c" still leaves one frame later.
                     world.client.failOn = {"b"};
                     RaiseThree(world);
                     GameEvents::ChangeInternetState(true);
                 },
                 {"a@1", "b@2", "c@3"}, {}},
        SinkCase{"AKillMidPassNeitherLosesNorRepeats", true, false,
                 [](SinkWorld& world) {
                     RaiseThree(world);
                     GameEvents::ChangeInternetState(true);
                     world.Frames(1);
                     // "a" must already be gone from the store, or the new run would send it
                     // again. The new run sends "b" and "c" together in its frame 0 instead of one
                     // per frame.
                     world.Kill();
                 },
                 {"a@1", "b@0", "c@0"}, {}},
        SinkCase{"AKillWhileOfflineKeepsEverything", true, false,
                 [](SinkWorld& world) {
                     RaiseThree(world);
                     // The queue is written at the end of a frame, so without this one the kill
                     // would lose all three events.
                     world.Frames(1);
                     world.Kill();
                     world.Raise("d");
                 },
                 {}, {"a", "b", "c", "d"}}));

// A second request while a pass runs gives a second pass, which sends what the first left when
// the device went offline and came back without a change event.
TEST(SinkRequests, TwoRequestsInAFrameGiveTwoPasses) {
    for (const int requests : {1, 2}) {
        SCOPED_TRACE(requests);
        SinkWorld world;
        world.Frames(1);
        world.MarkStart();
        RaiseThree(world);
        // Set directly, without the backend event, so the change events below are the only
        // requests made.
        GameConstants::isFirebaseInitialized = true;
        for (int i = 0; i < requests; ++i) {
            GameEvents::ChangeInternetState(true);
        }
        // "a" has already left at frame 0. One request ends during the three offline frames and
        // leaves "b" and "c" unsent; with two, the second pass is still waiting when the flag
        // returns and sends them at 4 and 5.
        GameConstants::IsInternetConnected = false;
        world.Frames(3);
        GameConstants::IsInternetConnected = true;
        world.Frames(5);
        const std::vector<std::string> expected =
            requests == 1 ? std::vector<std::string>{"a@0"} : std::vector<std::string>{"a@0", "b@4", "c@5"};
        EXPECT_EQ(world.SentByFrame(), expected);
        EXPECT_FALSE(GameAnalyticsHandler::Instance()->IsSending());
    }
}

TEST(SinkStoredForm, KeepsParametersAndSendsStoredEventsInOneFrameAfterThisRunsOnes) {
    SinkWorld world;
    GameEvents::TextParameters level;
    level.Set("level", "7");
    level.Set("mode", "regular");
    const platform::AnalyticsParameter coins("amount", 25);
    world.Raise("app_quit");
    GameEvents::LogAnalyticsEvent("level_start", level);
    GameEvents::LogAnalyticsEvent("coins", &coins);
    // An event with a null parameter is dropped: it appears neither in the stored text nor among
    // the sent lines.
    GameEvents::LogAnalyticsEvent("nothing", nullptr);
    // Written once, at the end of the frame that queued them.
    EXPECT_TRUE(world.Stored().empty());
    world.Frames(1);
    world.store.Reopen();
    // The whole text is compared, so field order counts. Text values stay quoted and the number 25
    // does not, and an event without parameters has no eventParams field.
    EXPECT_EQ(world.store.Store().GetString(std::string(Preferences::OFFLINE_EVENTS_COLLECTION)),
              R"({"events":[{"eventName":"app_quit"},)"
              R"({"eventName":"level_start","eventParams":[{"name":"level","value":"7"},{"name":"mode","value":"regular"}]},)"
              R"({"eventName":"coins","eventParams":[{"name":"amount","value":25}]}]})");

    // After the kill the three events belong to the stored queue, while "splash_shown" belongs to
    // the new run and is sent first.
    world.Kill();
    world.Raise("splash_shown");
    world.Frames(1);
    world.MarkStart();
    GameConstants::isFirebaseInitialized = true;
    GameEvents::ChangeInternetState(true);
    world.Frames(3);
    EXPECT_EQ(world.SentByFrame(), (std::vector<std::string>{"splash_shown@0", "app_quit@1", "level_start(level=7,mode=regular)@1",
                                                             "coins(amount=25)@1"}));
    EXPECT_TRUE(world.Stored().empty());
}

TEST(SinkStoredForm, APauseFoldsThisRunIntoTheStoredQueueAndAResumeChangesNothing) {
    SinkWorld world;
    world.Raise("a");
    world.Frames(1);
    world.Kill();
    world.Raise("b");
    // No frame has run since "b" was raised, so the pause itself has to store it. The second pause
    // would show a duplicate if folding in were repeated.
    world.app->Pause(true);
    world.app->Pause(false);
    world.app->Pause(true);
    EXPECT_EQ(world.Stored(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GameAnalyticsHandler::Instance()->QueuedCount(), 2u);
}

TEST(SinkStoredForm, AnUnreadableStoredQueueIsKeptAsideAndTheSinkStartsEmpty) {
    TempSettingsStore store;
    // This is valid JSON of the wrong shape, a number where the list of events belongs. Reading it
    // must give an empty queue and copy the text unchanged to the backup key.
    store.Store().SetString(std::string(Preferences::OFFLINE_EVENTS_COLLECTION), "{\"events\":7}");
    EXPECT_TRUE(Preferences::OfflineEvents().events.empty());
    EXPECT_EQ(store.Store().GetString("OFFLINE_EVENTS_COLLECTION_BACKUP"), "{\"events\":7}");
}

} // namespace
} // namespace PTQ
