// The settings store's file as found on disk: any bytes, a damaged database or someone else's.
// Opening it never faults, and a save made after opening it is there on the next start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "engine/storage/SettingsStore.h"
#include "game/core/Preferences.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzScratch& scratch = FuzzScratch::Get();
    scratch.Fresh("store");
    const std::filesystem::path file = scratch.Write("store/settings.db", data, size);

    bool saved = false;
    {
        engine::SettingsStore store(file);
        for (const std::string_view key : {PTQ::Preferences::GAME_PROGRESS, PTQ::Preferences::TUTORIAL_FINISHED_KEY}) {
            store.GetInt(key);
            store.GetFloat(key);
            store.GetString(key);
            store.TextForm(key);
        }
        store.SetInt("FUZZ_KEPT", 7);
        store.DeleteKey(PTQ::Preferences::GAME_PROGRESS);
        saved = store.Save();
    }
    engine::SettingsStore restarted(file);
    if (saved && (restarted.GetInt("FUZZ_KEPT") != 7 || restarted.HasKey(PTQ::Preferences::GAME_PROGRESS))) {
        std::abort();
    }
    return 0;
}
