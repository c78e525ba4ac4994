#pragma once
#include <memory>
#include "game/localization/LocalizationCollection.h"

namespace PTQ {

// What a reward page needs around it: the sorting layers, the shipped theme and the shipped
// texts in English, with the HUD's flags cleared. Returns the texts, which the caller keeps.
std::shared_ptr<Tormelin::Localization::LocalizationCollection> OpenRewardPageWorld();

} // namespace PTQ
