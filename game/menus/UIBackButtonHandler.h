#pragma once
#include "engine/core/Component.h"

namespace PTQ {

class UIHudBar;

// What going back means in the "Game" scene, for the device's back key and the HUD back button
// alike. It is the one reader of the back key: each press is taken once, closes the top popup
// when one is open, asks to quit on the home page, and otherwise routes by the page shown.
class UIBackButtonHandler : public engine::Component {
public:
    UIHudBar* hudBar = nullptr;

    // The HUD back button; the key comes here too when no popup is open.
    void OnBackButtonPressed();

private:
    void Start() override;
    void Update() override;

    void OnSystemBackPressed();
    // Counted while it is in the open list, whatever the id opened last says.
    static bool IsAssetDownloadOpen();
    void BackFromAssetDownload();
    void LeaveLevelInPlay();
};

} // namespace PTQ
