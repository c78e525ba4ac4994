#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include "engine/core/LogCapture.h"
#include "game/localization/LocalizationCollection.h"
#include "game/menus/UIBackButtonHandler.h"
#include "game/menus/UIHudBar.h"
#include "game/rewards/MysteryGiftItemUI.h"
#include "game/rewards/UIMysteryGiftScreen.h"
#include "tests/game/gameplay/LevelFlowFixture.h"
#include "tests/game/menus/HudSceneFixture.h"

namespace PTQ {

// The mystery gift page as the game builds it, over the gameplay controller's small test
// catalogue (chapters of levels 0; 1-4; 5-9), in English, with the HUD bar and its coin counter,
// the back routing and plain "main", "game" and "level" pages. The gift of 50 coins is due at
// level 7, level 6 is the last completed and the balance is 100.
struct MysteryGiftFixture : LevelFlowFixture {
    static constexpr int kBalance = 100;
    static constexpr int kGiftLevel = 7;

    HudHub heard;
    engine::LogCapture log;
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables;
    UIHudBar* bar = nullptr;
    UIBackButtonHandler* backHandler = nullptr;
    UIMysteryGiftScreen* page = nullptr;

    MysteryGiftFixture();
    ~MysteryGiftFixture() override;

    void BuildGift();
    // Shows the page as the level start does, with a gift of these coins for that level.
    void ShowGift(int coins, int levelNumber = kGiftLevel);
    MysteryGiftItemUI& Gift(int index) const;
    // A finger on the box, and two frames for the tap to land.
    void TapGift(int index);
    void PressBackKey();
    // Runs until the page lets the level start go on; false when it never does.
    bool WaitUntilFinished(double timeoutSeconds = 15.0);
    int HudBalance() const;
    bool PageShown() const;
};

} // namespace PTQ
