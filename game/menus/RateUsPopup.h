#pragma once
#include "engine/core/Template.h"
#include "game/ui/Popup.h"

namespace PTQ {

// "rate_us": asks the player to rate the game on its store page, counting every time it asks.
// A player who went to the store is logged once on coming back to the app.
class RateUsPopup : public Popup {
public:
    bool rateClicked = false;

    static engine::Template MakeTemplate();

    void Initialize() override;
    void OnRateClicked();
    void OnNotNowClicked();

protected:
    void OnShowing(const UIData& inputData) override;

private:
    void OnAppResumed();
};

} // namespace PTQ
