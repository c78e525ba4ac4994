#pragma once
#include "engine/core/Template.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

// The framework's own popups: "no_internet", the message shown when something needs the
// network, and "quit_popup", the question the back key asks on the home page.
class CommonPopups {
public:
    static engine::Template NoInternet(const PopupTuning& tuning = {});
    static engine::Template Quit(const PopupTuning& tuning = {});
    // Registers both with the popup manager's templates.
    static void Register(const PopupTuning& tuning = {});
};

} // namespace PTQ
