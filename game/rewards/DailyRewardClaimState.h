#pragma once

namespace PTQ {

// Where a day tile of the daily rewards stands: today's tile waits for its tap, later days are
// locked, earlier days of the cycle are claimed, and a tapped tile plays its claim.
enum class DailyRewardClaimState { Active = 0, Locked = 1, Claimed = 2, Claiming = 3 };

} // namespace PTQ
