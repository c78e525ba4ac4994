/*
 * Hands the popup manager one template for each help or prompt popup, keyed by its PopupIDs name,
 * so they can later be shown by that name. The caller's tuning reaches three of the templates; the
 * rate-us and app-update ones take none.
 */
#include "game/menus/HelpPopups.h"
#include <string>
#include "game/menus/AppUpdatePopup.h"
#include "game/menus/HowToPlayPopup.h"
#include "game/menus/NotificationPopup.h"
#include "game/menus/RateUsPopup.h"
#include "game/menus/SupportPopup.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

void HelpPopups::Register(const PopupTuning& tuning) {
    PopupManager::RegisterTemplate(std::string(PopupIDs::howtoplayPopupID), HowToPlayPopup::MakeTemplate(tuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::supportPopup), SupportPopup::MakeTemplate(tuning));
    // These two keep their own slower open and close.
    PopupManager::RegisterTemplate(std::string(PopupIDs::rateusPopupID), RateUsPopup::MakeTemplate());
    PopupManager::RegisterTemplate(std::string(PopupIDs::pnsPopup), NotificationPopup::MakeTemplate(tuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::appUpdatePopup), AppUpdatePopup::MakeTemplate());
}

} // namespace PTQ
