/*
 * Measures how long a stored backlog of analytics events takes to go out when the connection
 * returns. Each round stores the same collection while offline, creates a new handler and then,
 * with the clock running, announces the connection and runs one frame. The number of calls the
 * client received is compared before and after, so the result also shows how many events really
 * left.
 */
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/net/NetworkReachability.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/online/GameAnalyticsHandler.h"
#include "platform/backend/AnalyticsBehaviour.h"
#include "platform/backend/AnalyticsClient.h"
#include "platform/backend/LocalAnalyticsClient.h"

namespace {

// Alternates between events without and with parameters: a count of 1,000 gives 500 of each, the
// odd ones carrying their index as the level.
PTQ::OfflineEventsCollection StoredEvents(int count) {
    PTQ::OfflineEventsCollection stored;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            stored.AddEvent("popup_shown");
        } else {
            stored.AddEvent("level_start", std::vector<platform::AnalyticsParameter>{{"level", i}, {"mode", "regular"}});
        }
    }
    return stored;
}

// A player back online after a long time offline: 1,000 events from earlier runs go out in one
// frame, through the local analytics client to its queue and server files, and the emptied queue
// is stored at that frame's end.
void SendThousandStoredEventsInOneFrame(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glyphstead-bench-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner block ends the lives of app, store and client before the folder with their
        // files is removed.
        engine::TestApp app;
        // The device's own answer would decide whether the server's file is written at all.
        engine::NetworkReachability::Force(true);
        engine::SettingsStore store(folder / "settings.db");
        engine::SettingsStore::SetCurrent(&store);
        platform::AnalyticsBehaviour behaviour;
        behaviour.latencySeconds = 0.0;
        behaviour.queueFile = folder / "analytics_queue.jsonl";
        behaviour.serverFile = folder / "server" / "analytics.jsonl";
        platform::LocalAnalyticsClient client(behaviour);
        platform::AnalyticsClient::Use(&client);
        app.AddService(client);
        const PTQ::OfflineEventsCollection stored = StoredEvents(1000);
        std::size_t taken = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Set to offline first, so that the call under the clock is a real change of state.
            PTQ::GameConstants::IsInternetConnected = false;
            PTQ::GameConstants::isFirebaseInitialized = true;
            // Stored anew each round, because the flush before has emptied the queue.
            PTQ::Preferences::SetOfflineEvents(stored);
            engine::GameObject& sink = engine::GameObject::Create("@GameAnalyitcsHandler");
            sink.AddComponent<PTQ::GameAnalyticsHandler>();
            // The client's list of calls goes on growing over the rounds, so only the difference
            // counts.
            const std::size_t before = client.Calls().size();
            state.ResumeTiming();

            PTQ::GameEvents::ChangeInternetState(true);
            app.RunFrames(1);

            state.PauseTiming();
            taken += client.Calls().size() - before;
            engine::GameObject::Destroy(sink);
            app.RunFrames(1);
            PTQ::GameEvents::Clear();
            state.ResumeTiming();
        }
        // The average per round: if each sends exactly the stored events, it reads 1000.
        state.counters["events"] = benchmark::Counter(static_cast<double>(taken) / state.iterations());
        // The registrations point at objects local to this block, so they are withdrawn before
        // those are destroyed.
        app.RemoveService(client);
        platform::AnalyticsClient::Use(nullptr);
        engine::SettingsStore::SetCurrent(nullptr);
        engine::NetworkReachability::Force(std::nullopt);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(SendThousandStoredEventsInOneFrame)->Unit(benchmark::kMillisecond);

} // namespace
