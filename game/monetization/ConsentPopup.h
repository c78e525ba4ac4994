#pragma once
#include "engine/core/Template.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

// "consent_popup": tells the player that the game shows ads, which may be personalised, and
// that accepting agrees to the privacy policy and terms. The game waits for the answer, so
// neither the back key nor a close button puts it away; accepting hands the consent to the ad service.
class ConsentPopup : public Popup {
public:
    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

private:
    void OnAccepted();
};

} // namespace PTQ
