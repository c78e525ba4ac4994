#pragma once
#include <optional>
#include <string_view>

namespace PTQ {

// Where a powerup stands: `Lock` not yet unlocked, `Unlocked` just unlocked and not yet used,
// `Normal` in ordinary use. Stored in the settings store by name.
enum class UnlockState { Lock = 0, Unlocked = 1, Normal = 2, Unused = 3 };

std::string_view UnlockStateName(UnlockState state);
// The state of exactly that name (case-sensitive), or nothing.
std::optional<UnlockState> ParseUnlockState(std::string_view name);

} // namespace PTQ
