/*
 * Times reads of saved preferences against a settings database that already holds a session's
 * values. The fixture creates a temporary folder, opens a store in it and makes that store
 * current, because the preference calls take no store argument. The timed loop then only reads,
 * and the fixture has to outlive it.
 */
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "engine/storage/SettingsStore.h"
#include "game/core/Preferences.h"

namespace {

// A store as a played game leaves it: every flag, counter and state of a session written.
class PlayedStore {
public:
    PlayedStore() {
        // mkdtemp replaces the six X characters in place and creates the directory, so the pattern
        // must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphstead-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        store = std::make_unique<engine::SettingsStore>(folder / "settings.db");
        engine::SettingsStore::SetCurrent(store.get());
        PTQ::Preferences::SetIsTutorialCompleted(true);
        PTQ::Preferences::SetIsMusicOn(false);
        PTQ::Preferences::SetHintUsedCount(12);
        PTQ::Preferences::SetHintUnlockState(PTQ::UnlockState::Normal);
        PTQ::Preferences::SetExtraWordUnlockState("Normal");
        PTQ::Preferences::SetDefaultConfigValue("coins_per_level", "10");
        for (int key = 0; key < 200; ++key) {
            store->SetInt("ACHIEVEMENT_UNLOCKED_" + std::to_string(key), 1);
        }
    }
    // The store stops being current before it is destroyed, and it is destroyed before the folder
    // holding its database is removed.
    ~PlayedStore() {
        engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
        std::filesystem::remove_all(folder);
    }

private:
    std::filesystem::path folder;
    std::unique_ptr<engine::SettingsStore> store;
};

// 10,000 reads mixing the kinds a frame's worth of UI asks for: flags, inverted flags,
// counters, enum names and texts.
void TenThousandPreferenceReads(benchmark::State& state) {
    PlayedStore played;
    for (auto _ : state) {
        int sum = 0;
        // 2,000 rounds of five reads make the 10,000 items reported per iteration.
        for (int read = 0; read < 2000; ++read) {
            sum += PTQ::Preferences::IsTutorialCompleted() ? 1 : 0;
            sum += PTQ::Preferences::IsMusicOn() ? 1 : 0;
            sum += PTQ::Preferences::HintUsedCount();
            sum += static_cast<int>(PTQ::Preferences::HintUnlockState());
            sum += static_cast<int>(PTQ::Preferences::ExtraWordUnlockState().size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(TenThousandPreferenceReads)->Unit(benchmark::kMicrosecond);

} // namespace
