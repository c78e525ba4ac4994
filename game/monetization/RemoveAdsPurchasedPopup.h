#pragma once
#include "engine/core/Template.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

// "removeAds_purchased_popup": the thanks for the ad removal, a plain message with one button.
class RemoveAdsPurchasedPopup {
public:
    static engine::Template MakeTemplate(const PopupTuning& tuning = {});
};

} // namespace PTQ
