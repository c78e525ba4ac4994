#pragma once
#include "engine/core/Template.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupTuning.h"

namespace PTQ {

// "pns_popup": asks whether the game may send notifications before the system asks; allowing
// hands over to the notification service, which asks the system and schedules.
class NotificationPopup : public Popup {
public:
    static engine::Template MakeTemplate(const PopupTuning& tuning = {});

    void OnAllowClicked();
    void OnLaterClicked();

protected:
    void OnShowing(const UIData& inputData) override;
};

} // namespace PTQ
