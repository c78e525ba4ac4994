#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/Lifetime.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/localization/LocalizationCollection.h"
#include "game/menus/InsufficientCoinsPopup.h"
#include "game/menus/UIStoreScreen.h"
#include "game/monetization/AdMediationHandler.h"
#include "game/monetization/IAPManager.h"
#include "game/save/ISaveable.h"
#include "platform/store/LocalStoreClient.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {

// The store page and the not-enough-coins offer as the game has them: the shipped remote
// defaults, the purchase service on the local store stand-in (scripted, paid at once), a save
// manager that may save, an ad service that is not started, and every popup they open written
// down with the records it was given.
struct StoreFixture : ManagersFixture {
    // What the purchase service credits, as the gameplay controller holds it.
    struct Wallet : ISaveable {
        std::string SaveId() const override { return "wallet"; }
        nlohmann::ordered_json Save(bool) override { return {{"coins", coins}}; }
        int coins = 0;
        std::map<std::string, int> stock;
    };

    engine::test::TempFolder folder;
    std::shared_ptr<engine::FontLibrary> fonts;
    engine::SoftwareRenderer renderer;
    std::shared_ptr<Tormelin::Localization::LocalizationCollection> tables;
    std::unique_ptr<platform::LocalStoreClient> client;
    Wallet wallet;
    engine::Lifetime life;
    // "id" or "id:records" of each popup that opened, in order.
    std::vector<std::string> journal;
    std::vector<std::vector<std::string>> dialogs;
    // What "purchasesuccess" was given each time.
    std::vector<UIData> successData;
    MobileTools::IAPManager* purchases = nullptr;
    AdMediationHandler* ads = nullptr;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    UIStoreScreen* store = nullptr;
    InsufficientCoinsPopup* offer = nullptr;

    explicit StoreFixture(platform::StoreBehaviour::Currency currency = platform::StoreBehaviour::Currency::Dollars);
    ~StoreFixture() override;
    engine::LifetimeToken Token() const { return life.Token(); }

    void OpenStore();
    void OpenOffer(const std::string& powerup = "hint");
    void CloseOffer();
    // A finger on the middle of the object, in the next frame.
    void Tap(const engine::GameObject& object);
    std::vector<std::string> Events(std::string_view prefix) const;
    // Draws the next frame offscreen at 540x960; saved as a PNG under GLYPHSTEAD_SCREENSHOTS.
    void Snap(const std::string& name);

private:
    void OnDialog(const std::vector<std::string>& values, const std::vector<GameEvents::Callback>& callbacks);
};

} // namespace PTQ
