#pragma once
#include "engine/core/Template.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

// The account deletion's popups: "delete_account_popup", "delete_account_success_popup" and the
// plain "delete_account_failed_popup", which says the account stays and closes with its button.
class AccountDeletionPopups {
public:
    // Registers all three with the popup manager's templates.
    static void Register(const PopupTuning& tuning = {});

private:
    static engine::Template FailedPopup(const PopupTuning& tuning);
};

} // namespace PTQ
