#pragma once
#include <filesystem>
#include <string>
#include "game/online/OperatingMode.h"

namespace PTQ {

// The attribution developer key and the reminders' operating mode (data/config/online.json).
struct AppHelpersConfig {
    std::string attributionDevKey;
    OperatingMode notificationMode = OperatingMode::NoQueue;

    // A missing or unreadable file is logged and leaves the defaults: no key, reminders handed
    // to the system at once.
    static AppHelpersConfig Load(const std::filesystem::path& file);
};

} // namespace PTQ
