#include <atomic>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>
#include <benchmark/benchmark.h>
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameConstants.h"
#include "game/core/GameEvents.h"
#include "game/core/Preferences.h"
#include "game/online/GameAnalyticsHandler.h"
#include "platform/backend/AnalyticsClient.h"

namespace {

class CountingClient : public platform::AnalyticsClient {
public:
    void LogEvent(const std::string&) override { ++events; }
    void LogEvent(const std::string&, const platform::AnalyticsParameter&) override { ++events; }
    void LogEvent(const std::string&, const std::vector<platform::AnalyticsParameter>&) override { ++events; }
    long events = 0;
};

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
// frame, and the emptied queue is stored once.
void SendThousandStoredEventsInOneFrame(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glyphstead-bench-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        engine::TestApp app;
        engine::SettingsStore store(folder / "settings.db");
        engine::SettingsStore::SetCurrent(&store);
        CountingClient client;
        platform::AnalyticsClient::Use(&client);
        const PTQ::OfflineEventsCollection stored = StoredEvents(1000);
        for (auto _ : state) {
            state.PauseTiming();
            PTQ::GameConstants::IsInternetConnected = false;
            PTQ::GameConstants::isFirebaseInitialized = true;
            PTQ::Preferences::SetOfflineEvents(stored);
            engine::GameObject& sink = engine::GameObject::Create("@GameAnalyitcsHandler");
            sink.AddComponent<PTQ::GameAnalyticsHandler>();
            state.ResumeTiming();

            PTQ::GameEvents::ChangeInternetState(true);

            state.PauseTiming();
            engine::GameObject::Destroy(sink);
            app.RunFrames(1);
            PTQ::GameEvents::Clear();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(client.events);
        state.counters["events"] = benchmark::Counter(static_cast<double>(client.events) / state.iterations());
        platform::AnalyticsClient::Use(nullptr);
        engine::SettingsStore::SetCurrent(nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(SendThousandStoredEventsInOneFrame)->Unit(benchmark::kMillisecond);

} // namespace
