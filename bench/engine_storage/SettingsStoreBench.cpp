#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/storage/SettingsStore.h"

namespace {

// One save of 100 changed keys, the size of a pause save after a level.
void SaveOfHundredChangedKeys(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    std::vector<std::string> keys;
    for (int key = 0; key < 100; ++key) {
        keys.push_back("BENCH_KEY_" + std::to_string(key));
    }
    {
        engine::SettingsStore store(folder / "settings.db");
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            for (std::size_t index = 0; index < keys.size(); ++index) {
                if (index % 3 == 0) {
                    store.SetString(keys[index], "{\"round\":" + std::to_string(round) + "}");
                } else if (index % 3 == 1) {
                    store.SetFloat(keys[index], static_cast<float>(round) * 0.25f);
                } else {
                    store.SetInt(keys[index], round);
                }
            }
            state.ResumeTiming();
            if (!store.Save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(SaveOfHundredChangedKeys)->Unit(benchmark::kMillisecond);
