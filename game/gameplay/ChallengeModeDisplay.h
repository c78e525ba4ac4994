#pragma once

namespace PTQ {

// The challenge clock as the game page drives it: the page sits below the challenge folder, so
// it knows the clock only through these calls.
class ChallengeModeDisplay {
public:
    // 1 s after the page is shown for a new level in challenge mode.
    virtual void StartChallengeMode() = 0;
    // Each time the page is shown for a new level.
    virtual void HideChallengeMode() = 0;
    // The app came back (resumed or focused) while the page is up in challenge mode.
    virtual void OnGameForegrounded() = 0;

protected:
    ~ChallengeModeDisplay() = default;
};

} // namespace PTQ
