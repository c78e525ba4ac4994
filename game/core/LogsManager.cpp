#include "game/core/LogsManager.h"
#include <nlohmann/json.hpp>
#include <fmt/format.h>
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// Seconds at single precision, so a frame time reads "0.1" rather than its double expansion.
std::string LogsManager::Prefix() {
    return fmt::format("  {}  {} ", static_cast<float>(engine::Time::time), thisTag);
}

void LogsManager::Write(std::string_view line) {
    engine::Log::Info(line);
}

std::string LogsManager::Dump(const nlohmann::json& value, bool pretty) {
    // Text that is not valid UTF-8 is replaced rather than thrown from a log line.
    return value.dump(pretty ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}
