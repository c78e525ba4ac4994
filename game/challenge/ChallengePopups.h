#pragma once

namespace PTQ {

struct PopupTuning;

// The popups of the timed challenge, registered with the popup manager of the "Game" scene:
// the offer, the continue offer and the quit question.
struct ChallengePopups {
    static void Register(const PopupTuning& tuning);
};

} // namespace PTQ
