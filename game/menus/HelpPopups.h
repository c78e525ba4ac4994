#pragma once
#include "game/ui/PopupTuning.h"

namespace PTQ {

// The help, support and prompt popups: "howtoplay", "support_popup", "rate_us", "pns_popup"
// and "appUpdatePopup".
class HelpPopups {
public:
    // Registers all five with the popup manager's templates.
    static void Register(const PopupTuning& tuning = {});
};

} // namespace PTQ
