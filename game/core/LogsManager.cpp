#include "game/core/LogsManager.h"
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/Time.h"

std::string LogsManager::Prefix() {
    return fmt::format("  {}  {} ", engine::Time::time, thisTag);
}

void LogsManager::Write(std::string_view line) {
    engine::Log::Info(line);
}
