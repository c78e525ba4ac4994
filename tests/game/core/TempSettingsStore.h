#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include "engine/storage/SettingsStore.h"

// A settings store in a fresh temporary folder, made the app's current store while it lives.
class TempSettingsStore {
public:
    TempSettingsStore() : folder(MakeFolder()) { Open(); }
    ~TempSettingsStore() {
        engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    engine::SettingsStore& Store() { return *store; }
    // Saves, closes and opens the same file again, as a restart of the app would.
    void Restart() {
        store->Save();
        Reopen();
    }
    // Opens the file again without saving, to read what others wrote to it.
    void Reopen() {
        engine::SettingsStore::SetCurrent(nullptr);
        store.reset();
        Open();
    }

private:
    static std::filesystem::path MakeFolder() {
        static std::atomic<int> counter{0};
        auto path = std::filesystem::temp_directory_path() /
                    ("glyphstead-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path);
        return path;
    }
    void Open() {
        store = std::make_unique<engine::SettingsStore>(folder / "settings.db");
        engine::SettingsStore::SetCurrent(store.get());
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::SettingsStore> store;
};
