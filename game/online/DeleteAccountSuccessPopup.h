#pragma once
#include "engine/core/Template.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

// "delete_account_success_popup": the account is gone; its one button starts the game again
// from the splash, on the emptied settings. Neither the back key nor a close button puts it
// away, since the game behind it belongs to the deleted account.
class DeleteAccountSuccessPopup : public Popup {
public:
    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

    void OnRestartClicked();

private:
    bool restarting = false;
};

} // namespace PTQ
