#pragma once
#include <string_view>

namespace PTQ {

// The start-up state machine's states; stored as their numbers. DailyReward and AppUpdate are
// steps of the starting-up routine and are never entered.
enum class GameStates { Game = 0, Tutorial = 1, Consent = 2, DailyReward = 3, AppUpdate = 4 };

std::string_view ToString(GameStates state);

} // namespace PTQ
