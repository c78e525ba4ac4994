#pragma once
#include <optional>
#include <string_view>

namespace PTQ {

// How the reminders handler treats what it schedules: flags Queue 1, ClearOnForegrounding 2,
// RescheduleAfterClearing 4. Only a mode without Queue hands reminders to the system at once.
enum class OperatingMode {
    NoQueue = 0,
    Queue = 1,
    ClearOnForegrounding = 2,
    QueueAndClear = 3,
    RescheduleAfterClearing = 4,
    QueueClearAndReschedule = 7,
};

constexpr bool HasFlag(OperatingMode mode, OperatingMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

// A mode by its name ("NoQueue"); nothing for an unknown name.
std::optional<OperatingMode> ParseOperatingMode(std::string_view name);

} // namespace PTQ
