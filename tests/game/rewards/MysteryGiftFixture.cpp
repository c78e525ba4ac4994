/*
 * Builds the mystery gift page in a small game world and drives it as a player would, with taps
 * and the back key. BuildGift must run first, because it sets the page, bar and back handler
 * pointers the other methods use. ShowGift then opens the page, TapGift picks a box, and
 * WaitUntilFinished runs frames until the static finished flag is raised.
 */
#include "tests/game/rewards/MysteryGiftFixture.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/ScreenSpace.h"
#include "engine/input/Input.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "game/core/MysteryGiftData.h"
#include "game/gameplay/CoinController.h"
#include "game/rewards/MysteryGiftLayout.h"
#include "game/save/SaveManager.h"
#include "game/ui/ScreenIDs.h"
#include "tests/TestDataDir.h"
#include "tests/game/rewards/RewardPageWorld.h"

namespace PTQ {

MysteryGiftFixture::MysteryGiftFixture() : tables(OpenRewardPageWorld()) {
}

// Flags and sorting layers are static, so they are put back here for whichever test runs next in
// the process.
MysteryGiftFixture::~MysteryGiftFixture() {
    HudSceneFixture::ResetFlags();
    GameConstants::shouldSave = false;
    engine::SortingLayers::Configure({"Default"});
}

void MysteryGiftFixture::BuildGift() {
    // Older than the controller, which registers its progress with it.
    engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    GameConstants::shouldSave = true;
    // The template is registered before Build so that the page can be found by its id further
    // down.
    ScreenManager::RegisterTemplate(std::string(ScreenIDs::mysterGiftScreenID), MysteryGiftLayout::Page());
    Build({{"mystery_gift_experiment", true},
           {"mystery_gift_data", {{"giftValue", 50}, {"levelNumber", kGiftLevel}}}},
          {"main", "game", "level"});
    bar = UIHudBar::MakeTemplate().Instantiate(nullptr).GetComponent<UIHudBar>();
    screens->SetHud(bar->Token(), [this](bool shown) { bar->ShowHUD(shown); });
    backHandler = &engine::GameObject::Create("BackHandler").AddComponent<UIBackButtonHandler>();
    backHandler->hudBar = bar;
    page = static_cast<UIMysteryGiftScreen*>(screens->FindScreen(ScreenIDs::mysterGiftScreenID));
    controller->SetLastCompletedLevelNumber(kGiftLevel - 1);
    controller->SetCoins(kBalance);
    // The counter's text is separate from the controller's balance, so both are set to start in
    // agreement.
    CoinController::Instance()->SetCoinsText(kBalance);
    app.RunFrames(1);
}

void MysteryGiftFixture::ShowGift(int coins, int levelNumber) {
    // The flag stays true after an earlier showing, and WaitUntilFinished would then return at
    // once.
    GameConstants::isMysteryGiftCheckFinished = false;
    screens->Show(ScreenIDs::mysterGiftScreenID, RecordData(MysteryGiftData{coins, levelNumber}));
    app.RunFrames(1);
}

MysteryGiftItemUI& MysteryGiftFixture::Gift(int index) const {
    // A bad index throws from at() instead of reading past the boxes.
    return *page->giftItems.at(static_cast<std::size_t>(index));
}

void MysteryGiftFixture::TapGift(int index) {
    const engine::RectTransform& rect = Gift(index).RectT();
    // The tap goes to the box's centre, converted from its own space to design and then screen
    // space, so it lands wherever the box stands or however it is scaled.
    engine::Input::InjectTap(engine::ScreenSpace::DesignToScreen(rect.LocalToDesign(rect.GetRect().Center())));
    app.RunFrames(2);
}

void MysteryGiftFixture::PressBackKey() {
    engine::Input::InjectKeyPress(engine::Key::Escape);
    app.RunFrames(1);
}

bool MysteryGiftFixture::WaitUntilFinished(double timeoutSeconds) {
    return app.RunUntil([] { return GameConstants::isMysteryGiftCheckFinished; }, timeoutSeconds);
}

int MysteryGiftFixture::HudBalance() const {
    // Reads the number on display, which can lag behind the controller's balance while coins fly;
    // stoi throws if the text is no number.
    return std::stoi(CoinController::Instance()->coinsText->GetText());
}

bool MysteryGiftFixture::PageShown() const {
    return page->ScreenActive() && page->GetCanvas()->Enabled();
}

} // namespace PTQ
