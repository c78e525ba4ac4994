#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "platform/backend/LocalAnalyticsClient.h"

namespace {

// A thousand events taken in one frame and, at its end, sent (online) or queued on disk
// (offline): what a sink emptying a long offline queue asks of the client in one frame.
void ThousandEventsInOneFrame(benchmark::State& state) {
    const bool online = state.range(0) == 1;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::NetworkReachability::Force(online);
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    platform::AnalyticsBehaviour behaviour;
    behaviour.latencySeconds = 0.0;
    behaviour.queueFile = folder / "analytics_queue.jsonl";
    behaviour.serverFile = folder / "server" / "analytics.jsonl";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(behaviour.serverFile);
        std::filesystem::remove(behaviour.queueFile);
        platform::LocalAnalyticsClient client(behaviour);
        state.ResumeTiming();
        for (int event = 0; event < 1000; ++event) {
            client.LogEvent("level_complete", {{"level", event}, {"mode", "regular"}, {"online_status", "online"}});
        }
        client.EndFrame();
    }
    std::filesystem::remove_all(folder);
    engine::NetworkReachability::Force(std::nullopt);
}
BENCHMARK(ThousandEventsInOneFrame)->Arg(1)->Arg(0)->ArgName("online")->Unit(benchmark::kMillisecond);

} // namespace
