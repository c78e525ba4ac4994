#pragma once
#include "engine/core/Template.h"
#include "game/ui/Popup.h"

namespace PTQ {

struct PopupTuning;

// "challenge_quit_popup": back was pressed during a challenge and the clock is paused. Yes
// abandons the attempt for the home page, paying nothing; no goes back to the clock.
class ChallengeQuitPopup : public Popup {
public:
    static engine::Template MakeTemplate(const PopupTuning& tuning);

    void OnYesClicked();
    void OnNoClicked();

protected:
    void OnShowing(const UIData& inputData) override;

private:
    void Quit();

    // Yes was pressed and waits for its interstitial; further taps do nothing.
    bool quitting = false;
};

} // namespace PTQ
