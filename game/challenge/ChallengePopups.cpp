/*
 * Files a template for each challenge popup with PopupManager under that popup's ID. The same
 * tuning goes into all three, so the popups share one set of settings.
 */
#include "game/challenge/ChallengePopups.h"
#include <string>
#include "game/challenge/ChallengeContinueLayout.h"
#include "game/challenge/ChallengeQuitPopup.h"
#include "game/challenge/ChallengeTriggerLayout.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupManager.h"

namespace PTQ {

void ChallengePopups::Register(const PopupTuning& tuning) {
    PopupManager::RegisterTemplate(std::string(PopupIDs::challengeTriggerPopup), ChallengeTriggerLayout::Popup(tuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::challengeContinuePopup), ChallengeContinueLayout::Popup(tuning));
    PopupManager::RegisterTemplate(std::string(PopupIDs::challengeQuitPopup), ChallengeQuitPopup::MakeTemplate(tuning));
}

} // namespace PTQ
