/*
 * Turns a mode's name into its value by looking it up in a fixed table.
 */
#include "game/online/OperatingMode.h"
#include <array>
#include <utility>

namespace PTQ {

std::optional<OperatingMode> ParseOperatingMode(std::string_view name) {
    // Each enum value needs its row here, and the array size must grow with it; names match
    // exactly, so "queue" gives nothing.
    static constexpr std::array<std::pair<std::string_view, OperatingMode>, 6> kNames{{
        {"NoQueue", OperatingMode::NoQueue},
        {"Queue", OperatingMode::Queue},
        {"ClearOnForegrounding", OperatingMode::ClearOnForegrounding},
        {"QueueAndClear", OperatingMode::QueueAndClear},
        {"RescheduleAfterClearing", OperatingMode::RescheduleAfterClearing},
        {"QueueClearAndReschedule", OperatingMode::QueueClearAndReschedule},
    }};
    for (const auto& [text, mode] : kNames) {
        if (text == name) {
            return mode;
        }
    }
    return std::nullopt;
}

} // namespace PTQ
