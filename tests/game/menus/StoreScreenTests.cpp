/*
 * Opens the store page on hand-made offers and checks the cards, panels, popups, dialogs and
 * analytics that follow. The fixture loads the real language tables and card looks from the data
 * directory, registers the page and two recording popups, then builds the managers. Each test
 * fills the page's item list through Open, raises purchase events on the service object itself,
 * and compares what the journal, the dialog list and the event hub collected. No purchase goes
 * through a billing service, so a test that needs the service's side effects performs them itself,
 * in the service's order.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Preferences.h"
#include "game/localization/LocalizationCollection.h"
#include "game/localization/LocalizationHandler.h"
#include "game/menus/StoreLayout.h"
#include "game/menus/CountPanelItem.h"
#include "game/menus/UIBaseStoreItem.h"
#include "game/menus/UIPackStoreItem.h"
#include "game/menus/UIStoreScreen.h"
#include "game/monetization/IAPManager.h"
#include "game/ui/PopupIDs.h"
#include "game/ui/PopupLayout.h"
#include "tests/TestDataDir.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ {
namespace {

using Tormelin::Localization::LanguageType;
using Tormelin::Localization::LocalizationCollection;
using Tormelin::Localization::LocalizationHandler;

// A popup that writes down that it opened and with how many records.
class NotedPopup : public Popup {
public:
    // Set by the template right after the component is added. OnShowing uses it unchecked, so it
    // must be set before the popup is shown.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnShowing(const UIData& data) override {
        // Without data the entry is the bare object name; with data the record count follows a
        // colon, as in "purchasesuccess:1".
        journal->push_back(gameObject().Name() + (data ? ":" + std::to_string(data->size()) : ""));
    }
};

// Price and discount are the same for each offer, so tests can expect fixed price texts: 1.5 is
// 75% of 2.00, which gives "$1.50" beside a struck "$2.00".
StoreItemData Offer(std::string id, std::string type, bool selected, int coins) {
    StoreItemData item;
    item.itemID = std::move(id);
    item.itemType = std::move(type);
    item.isSelected = selected;
    item.coins = coins;
    item.productPrice = 1.5f;
    item.offerPercentage = 25.0f;
    return item;
}

// The store page over the real card templates, the purchase service's announcements raised
// directly, and the popups it opens written down.
struct StoreScreenTest : ManagersFixture {
    // Shared with the localization component, so a test can switch the language through this
    // pointer and the page's later texts follow it.
    std::shared_ptr<LocalizationCollection> tables = LocalizationCollection::Load(DataDir() / "localization");
    engine::Lifetime life;
    std::vector<std::string> journal;
    std::vector<std::vector<std::string>> dialogs;
    int removals = 0;
    MobileTools::IAPManager* purchases = nullptr;
    ScreenManager* screens = nullptr;
    UIStoreScreen* store = nullptr;
    engine::LifetimeToken Token() const { return life.Token(); }

    // The popup and page templates are registered before the managers are made, and the store page
    // is looked up last because it comes from the screen manager.
    StoreScreenTest() {
        engine::GameObject::Create("Localization").AddComponent<LocalizationHandler>(tables);
        tables->ChangeLanguage(LanguageType::English);
        // The event outlives the fixture, so the destructor has to take this listener off again;
        // otherwise a later test would call into a destroyed object.
        GameEvents::OnGenericPopupShow.Add(this, &StoreScreenTest::OnDialog);
        purchases = &engine::GameObject::Create("IAP").AddComponent<MobileTools::IAPManager>();
        for (std::string_view id : {PopupIDs::purchaseSuccessPopupID, PopupIDs::removeAdsPurchasedPopupID}) {
            // The template captures the fixture to reach its journal, so a popup may be built from
            // it only while the fixture lives.
            PopupManager::RegisterTemplate(std::string(id), engine::Template(std::string(id), [this](engine::GameObject& root) {
                NotedPopup& popup = root.AddComponent<NotedPopup>();
                popup.journal = &journal;
                PopupLayout::Frame(root, popup, {800, 600});
            }));
        }
        ScreenManager::RegisterTemplate("store", StoreLayout::Page(StoreCardLooks::Load(DataDir() / "config/store.json")));
        MakePopupManager();
        screens = &MakeScreenManager();
        store = static_cast<UIStoreScreen*>(screens->FindScreen("store"));
    }
    ~StoreScreenTest() override { GameEvents::OnGenericPopupShow.Remove(this, &StoreScreenTest::OnDialog); }

    void OnDialog(const std::vector<std::string>& values, const std::vector<GameEvents::Callback>&) {
        dialogs.push_back(values);
    }
    void OnRemoveAds() { ++removals; }
    // The offers have to be in place before Show, as the page makes its cards from them. The
    // second that follows lets the entrance movement end, so tests see the cards at rest.
    void Open(std::vector<StoreItemData> offers) {
        store->storeData.itemsList = std::move(offers);
        screens->Show("store");
        app.Advance(1.0f);
    }
    // Matches on the start of an event because its parameters follow the name in the same string.
    std::vector<std::string> Events(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& event : hub.events) {
            if (event.starts_with(prefix)) {
                found.push_back(event);
            }
        }
        return found;
    }
};

TEST_F(StoreScreenTest, NothingRecommendedOpensOnEveryOffer) {
    Open({Offer("coins_small", "coin", false, 250), Offer("remove_ads", "removeAds", false, 0)});
    EXPECT_TRUE(store->selectedItemsList.empty());
    ASSERT_EQ(store->allItemsList.size(), 2u);
    EXPECT_TRUE(store->allOffersPanel->ActiveSelf());
    EXPECT_FALSE(store->selectedOffersPanel->ActiveSelf());
    // Each card must have arrived at its own end position; a card left at its starting point would
    // be invisible to the size and panel checks above.
    for (const UIBaseStoreItem* card : store->allItemsList) {
        EXPECT_EQ(card->contentObject->transform().AnchoredPosition(), card->endPosition) << card->itemData.itemID;
    }
}

TEST_F(StoreScreenTest, RecommendedViewFirstWithCataloguePricesAndStruckPrice) {
    // One offer is selected and one is not, so the selected list must hold exactly one card and
    // the page must start on the recommended panel.
    Open({Offer("coins_small", "coin", true, 250), Offer("coins_big", "coin", false, 900)});
    EXPECT_TRUE(store->selectedOffersPanel->ActiveSelf());
    ASSERT_EQ(store->selectedItemsList.size(), 1u);
    EXPECT_EQ(store->selectedItemsList[0]->txtPrice->GetText(), "$1.50");
    EXPECT_EQ(store->selectedItemsList[0]->txtStrikedPrice->GetText(), "$2.00");
    store->OnShowAllOffers(true);
    EXPECT_TRUE(store->allOffersPanel->ActiveSelf());
    EXPECT_TRUE(GameConstants::isAllOffersActive);
    // Closing the full list returns to the recommended panel and does not leave the store.
    store->CloseAllOffers();
    EXPECT_TRUE(store->selectedOffersPanel->ActiveSelf());
}

// The store opens the success popup and reports; the credit and its tallies are the service's.
TEST_F(StoreScreenTest, PurchaseOpensSuccessAndRecordsNoTalliesNorWhileTheOfferIsPending) {
    StoreItemData bundle = Offer("bundle", "pack", true, 300);
    bundle.powerups = {{"hint", 2}};
    Open({bundle, Offer("coins_small", "coin", true, 250)});

    // With the flag set, the announcement must open no popup. Three purchases are raised in this
    // test and two success events are expected at the end, so this one must not be reported
    // either.
    Preferences::SetPendingInsufficientPurchase(true);
    purchases->OnProductPurchased.Raise("coins_small");
    EXPECT_TRUE(journal.empty());

    Preferences::SetPendingInsufficientPurchase(false);
    purchases->OnProductPurchased.Raise("bundle");
    purchases->OnProductPurchased.Raise("coins_small");
    // Two purchases arrive with no frame between them, yet the popup is written down once: the
    // second does not run OnShowing again.
    EXPECT_EQ(journal, (std::vector<std::string>{"purchasesuccess:1"}));
    // The bundle holds 300 coins and two hints, yet the tallies stay at zero. If the page counted
    // them too, a real purchase would be counted twice.
    EXPECT_EQ(Preferences::OtherCoinsData().bundlePack, 0);
    EXPECT_EQ(Preferences::OtherCoinsData().coinsPack, 0);
    EXPECT_EQ(Preferences::PowerupDBData(), PowerupCollectionData{});
    EXPECT_EQ(Events("pack_purchase_success").size(), 2u);
}

// The service has set the flag and told the screens before the store hears of the purchase.
TEST_F(StoreScreenTest, AdRemovalBoughtOpensItsPopupAndTheCardReadsPurchased) {
    Open({Offer("coins_small", "coin", true, 250), Offer("remove_ads", "removeAds", true, 0)});
    GameEvents::OnRemoveAds.Add(this, &StoreScreenTest::OnRemoveAds);
    Preferences::SetHasAdsRemoved(true);
    GameEvents::RemoveAds();
    purchases->OnProductPurchased.Raise("remove_ads");
    EXPECT_EQ(journal, (std::vector<std::string>{"removeAds_purchased_popup"}));
    // The one removal comes from the test's own RemoveAds call. A count of 2 would mean that the
    // page announced it again.
    EXPECT_EQ(removals, 1);
    // Selected cards keep the order of the offers, so index 1 is the ad removal.
    UIBaseStoreItem* card = store->selectedItemsList[1];
    EXPECT_FALSE(card->btnBuy->gameObject().ActiveSelf());
    EXPECT_EQ(Events("removead_purchase_success").size(), 1u);
}

// The dialog only while the page shows; Portuguese drops the template's full stops.
TEST_F(StoreScreenTest, FailureDialogOnlyWhileShowing) {
    Open({Offer("coins_small", "coin", true, 250)});
    tables->ChangeLanguage(LanguageType::Portuguese);
    purchases->OnProductPurchasedFailed.Raise("coins_small", platform::PurchaseFailureReason::UserCancelled);
    // Asserted, not just expected, because the lines below index into the first dialog.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0][0], "iap_failed");
    EXPECT_EQ(dialogs[0][2].find('.'), std::string::npos) << dialogs[0][2];
    EXPECT_NE(dialogs[0][2].find("cancelada"), std::string::npos) << dialogs[0][2];
    EXPECT_EQ(Events("pack_purchase_failed").size(), 1u);

    // The page gets a second to finish hiding. The same failure must then add neither a dialog nor
    // an analytics event, so both counts stay at one.
    screens->HideScreen("store");
    app.Advance(1.0f);
    purchases->OnProductPurchasedFailed.Raise("coins_small", platform::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Events("pack_purchase_failed").size(), 1u);
}

// A powerup the game does not know shows the default icon; its count still shows.
TEST_F(StoreScreenTest, BundleRowsShowEachPowerupAndTheDefaultIconForAnUnknownOne) {
    StoreItemData bundle = Offer("bundle", "pack", true, 0);
    bundle.powerups = {{"hint", 2}, {"magnet", 1}};
    Open({bundle});
    const auto* card = static_cast<const UIPackStoreItem*>(store->selectedItemsList.at(0));
    ASSERT_EQ(card->spawnedItems.size(), 2u);
    // Read again from the file the page was built with, so the expected icons follow the
    // configuration and are not repeated here.
    const StoreCardLooks looks = StoreCardLooks::Load(DataDir() / "config/store.json");
    EXPECT_EQ(card->spawnedItems[0]->icon->GetText(), looks.powerupIcons->GetSpriteData("hint")->icon);
    EXPECT_EQ(card->spawnedItems[1]->icon->GetText(), looks.powerupIcons->defaultIcon);
    EXPECT_EQ(card->spawnedItems[1]->txtCount->GetText(), "x1");
    // A bundle without coins shows "0" and not an empty text.
    EXPECT_EQ(card->txtCoin->GetText(), "0");
}

} // namespace
} // namespace PTQ
