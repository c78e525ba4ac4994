/*
 * Times the settings store on disk in two situations: saving many changed keys in a store that
 * stays open, and opening a new store for a first save. Each benchmark works in its own temporary
 * folder, removes it at the end, and stops with an error if a save fails. Timing is paused around
 * the work that only prepares the next iteration.
 */
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "engine/storage/SettingsStore.h"

namespace {

// One save of 100 changed keys, the size of a pause save after a level.
void SaveOfHundredChangedKeys(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable string and the pattern must
    // end with them.
    const std::filesystem::path folder = mkdtemp(pattern.data());
    std::vector<std::string> keys;
    for (int key = 0; key < 100; ++key) {
        keys.push_back("BENCH_KEY_" + std::to_string(key));
    }
    {
        // The inner block ends the store's life before the folder is removed, also when a failed
        // save breaks out of the loop.
        engine::SettingsStore store(folder / "settings.db");
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // A new round number gives each key a value other than the one last saved, so all 100
            // really change: 34 strings, 33 floats and 33 ints.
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

// A first launch: a store opened where there is none yet and the few keys of a new player saved.
void FreshStoreOpenedAndSaved(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const std::filesystem::path file = folder / "settings.db";
    for (auto _ : state) {
        // Opening is inside the timed part here, unlike above.
        auto store = std::make_unique<engine::SettingsStore>(file);
        store->SetInt("IS_FIRST_LAUNCH", 0);
        store->SetInt("COINS", 100);
        store->SetFloat("MUSIC_VOLUME", 0.8f);
        store->SetString("LANGUAGE", "en");
        store->SetString("INSTALL_DATE", "2024-05-01 09:30:00");
        if (!store->Save()) {
            state.SkipWithError("save failed");
            break;
        }
        state.PauseTiming();
        // The store goes before its files are deleted, and its destruction is not timed.
        store.reset();
        // Empties the folder whatever the files are called; anything left over would make the next
        // iteration open an existing store.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::filesystem::remove(entry.path());
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(SaveOfHundredChangedKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(FreshStoreOpenedAndSaved)->Unit(benchmark::kMillisecond);
