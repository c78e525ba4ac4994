/*
 * Names the three load states of a rewarded video, with explicit numbers.
 */
#pragma once

namespace PTQ {

enum class RewardedVideoLoadState { Loading = 0, Loaded = 1, UnAvailable = 2 };

} // namespace PTQ
