/*
 * Converts unlock states to and from text through one table, so a state added to the enum needs an
 * entry here to be read back.
 */
#include "game/core/UnlockState.h"
#include <array>
#include <utility>

namespace PTQ {

namespace {
constexpr std::array<std::pair<UnlockState, std::string_view>, 4> names{{
    {UnlockState::Lock, "Lock"},
    {UnlockState::Unlocked, "Unlocked"},
    {UnlockState::Normal, "Normal"},
    {UnlockState::Unused, "Unused"},
}};
} // namespace

std::string_view UnlockStateName(UnlockState state) {
    for (const auto& [value, name] : names) {
        if (value == state) {
            return name;
        }
    }
    // A value missing from the table is named "Lock", and would therefore parse back as Lock.
    return "Lock";
}

std::optional<UnlockState> ParseUnlockState(std::string_view name) {
    for (const auto& [value, text] : names) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace PTQ
