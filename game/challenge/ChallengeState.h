#pragma once

namespace PTQ {

// How a timed challenge level moved on: finished in time, clock ran out, player quit, or a
// continue was paid.
enum class ChallengeState { Completed = 0, TimeUp = 1, Aborted = 2, Resumed = 3 };

} // namespace PTQ
