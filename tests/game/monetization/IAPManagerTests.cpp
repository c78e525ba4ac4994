/*
 * Tests the purchase manager against a fake store that records calls and lets each test play the
 * store's answers through its listener. A paid order passes from the listener to the manager,
 * which grants the content through a hook, saves, and confirms the order to the store. The fixture
 * keeps the granted coins and hints and the announced ids, so tests can compare what the player
 * got with what the store was told. An order must be confirmed only once its content is saved, and
 * that rule shapes most of the order tests.
 */
#include "game/monetization/IAPManager.h"
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/device/Device.h"
#include "game/core/GameEvents.h"
#include "game/core/GameConstants.h"
#include "game/core/Preferences.h"
#include "game/remoteconfig/RemoteConfigInitialize.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveManager.h"
#include "tests/TestDataDir.h"
#include "tests/game/ui/ManagersFixture.h"

namespace PTQ::MobileTools {
namespace {

// A store that answers at once and writes down what it was asked.
class FakeStore : public platform::StoreClient {
public:
    // Handed over by the manager. Tests call its functions directly to deliver an order, a failure
    // or a deferral when they choose.
    Listener listener;
    std::vector<std::string> calls;
    std::vector<std::string> confirmed;
    bool connects = true;

    void SetListener(engine::LifetimeToken, Listener value) override { listener = std::move(value); }
    void Connect(engine::LifetimeToken, std::function<void(bool)> connected) override {
        calls.push_back("connect");
        // Answers inside the call, so no frames are needed between connecting and fetching.
        connected(connects);
    }
    void FetchProducts(const std::vector<platform::ProductDefinition>& products) override {
        calls.push_back("fetch products " + std::to_string(products.size()));
        std::vector<platform::Product> fetched;
        for (const auto& definition : products) {
            fetched.push_back(Product(definition.id, ""));
        }
        listener.productsFetched(fetched);
    }
    void FetchPurchases() override { calls.push_back("fetch purchases"); }
    std::optional<platform::Product> GetProduct(const std::string& id) const override { return Product(id, ""); }
    void Purchase(const std::string& id) override { calls.push_back("purchase " + id); }
    void Confirm(const platform::Order& order) override { confirmed.push_back(order.transactionId); }
    void RestoreTransactions(engine::LifetimeToken, std::function<void(bool, const std::string&)> done) override {
        // Restoring always reports no success and an empty message.
        done(false, "");
    }

    static platform::Product Product(const std::string& id, const std::string& transaction) {
        platform::Product product;
        product.definition.id = id;
        // The type is read from the id: com.glyphstead.remove_ads contains "remove" and is
        // non-consumable, com.glyphstead.coins_small is consumable.
        product.definition.type = id.find("remove") != std::string::npos ? platform::ProductType::NonConsumable
                                                                          : platform::ProductType::Consumable;
        product.availableToPurchase = true;
        product.localizedPrice = 0.99;
        product.isoCurrencyCode = "USD";
        product.transactionId = transaction;
        return product;
    }
    // The order and its product carry the same transaction id, which is what repeated deliveries
    // are recognised by.
    static platform::Order Paid(const std::string& id, const std::string& transaction) {
        return {transaction, {Product(id, transaction)}};
    }
};

// The saved state that the coins go into, registered with the save manager so that a credit has
// something to write.
struct Progress : ISaveable {
    std::string SaveId() const override { return "progress"; }
    nlohmann::ordered_json Save(bool) override { return {{"coins", coins}}; }
    int coins = 0;
};

struct IAPManagerTest : ManagersFixture {
    FakeStore store;
    Progress progress;
    engine::Lifetime life;
    IAPManager* purchases = nullptr;
    std::vector<std::string> announced;
    std::vector<std::string> failed;
    std::vector<std::string> toasts;
    int hints = 0;

    IAPManagerTest() {
        // The store, remote values, save manager and tutorial flag are all set before the purchase
        // manager is made and initialised, so it finds them in place.
        platform::StoreClient::Use(&store);
        engine::GameObject::Create("RemoteConfig")
            .AddComponent<RemoteConfigInitialize>(DataDir() / "config/remote_defaults.json");
        SaveManager& saves = engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        saves.Register(progress, life.Token());
        Preferences::SetIsTutorialCompleted(true);
        // Saving has to be on for orders to be credited; one test turns it off to see them held
        // back.
        GameConstants::shouldSave = true;
        purchases = &engine::GameObject::Create("IAPManager").AddComponent<IAPManager>();
        purchases->itemIDCollection = StoreItemIDCollection::Load(DataDir() / "config/store_items.json");
        // Plays the game's part in a purchase: adds the coins, counts the hints among the
        // powerups, and returns true to say that the content was granted.
        purchases->grantContent = [this](int coins, const std::vector<ItemCountData>& powerups) {
            progress.coins += coins;
            for (const ItemCountData& powerup : powerups) {
                hints += powerup.id == "hint" ? powerup.count : 0;
            }
            return true;
        };
        purchases->OnProductPurchased.Add(this, &IAPManagerTest::OnPurchased);
        purchases->OnProductPurchasedFailed.Add(this, &IAPManagerTest::OnFailed);
        purchases->InitIAP();
        // Gives the manager time to finish starting, so each test begins with a connected store
        // and fetched products.
        app.Advance(1.5);
    }
    engine::LifetimeToken Token() const { return life.Token(); }
    void OnPurchased(const std::string& id) { announced.push_back(id); }
    void OnFailed(const std::string& id, platform::PurchaseFailureReason) { failed.push_back(id); }
    void OnToast(const std::string& text) { toasts.push_back(text); }

    ~IAPManagerTest() override {
        // Both settings are global and would carry over into later tests, and the fake store is
        // about to be destroyed with the fixture.
        GameConstants::shouldSave = false;
        platform::StoreClient::Use(nullptr);
    }
};

TEST_F(IAPManagerTest, StartsOnceAndRegistersEachProductOnce) {
    // With the fixture's own call this makes three, yet the store sees one connect and one fetch
    // of each kind.
    purchases->InitIAP();
    purchases->InitIAP();
    app.Advance(1.5);
    EXPECT_TRUE(purchases->IsInitialized());
    EXPECT_EQ(store.calls, (std::vector<std::string>{"connect", "fetch products 7", "fetch purchases"}));
}

TEST_F(IAPManagerTest, EachPaidOrderIsCreditedOnceAndConfirmedAfterTheSave) {
    store.listener.purchasePending(FakeStore::Paid("com.glyphstead.bundle_starter", "t1"));
    // The same transaction delivered again, as a store does when it has not seen a confirmation.
    // It adds no coins, hints or announcement, but is confirmed again so that the store can let go
    // of it.
    store.listener.purchasePending(FakeStore::Paid("com.glyphstead.bundle_starter", "t1"));
    EXPECT_EQ(progress.coins, 500);
    EXPECT_EQ(hints, 3);
    // Listeners get the game's short id, not the store's full one.
    EXPECT_EQ(announced, std::vector<std::string>{"bundle_starter"});
    EXPECT_EQ(store.confirmed, (std::vector<std::string>{"t1", "t1"}));
    EXPECT_TRUE(Preferences::CreditedOrders().contains("t1"));
    EXPECT_EQ(Preferences::OtherCoinsData().bundlePack, 500);
}

TEST_F(IAPManagerTest, OrdersThatCannotBeCreditedStayUnconfirmed) {
    // Three reasons to hold an order back: no transaction id to remember it by, saving turned off,
    // and a product the collection does not know.
    store.listener.purchasePending(FakeStore::Paid("com.glyphstead.coins_small", ""));
    GameConstants::shouldSave = false;
    store.listener.purchasePending(FakeStore::Paid("com.glyphstead.coins_small", "t2"));
    GameConstants::shouldSave = true;
    store.listener.purchasePending(FakeStore::Paid("com.glyphstead.unknown", "t3"));
    EXPECT_EQ(progress.coins, 0);
    EXPECT_TRUE(store.confirmed.empty());
    EXPECT_TRUE(announced.empty());
    // The same t2 again, now with saving on. It is credited with 250 coins, so the attempt that
    // was held back must not have marked it as already credited.
    store.listener.purchasePending(FakeStore::Paid("com.glyphstead.coins_small", "t2"));
    EXPECT_EQ(progress.coins, 250);
    EXPECT_EQ(store.confirmed, std::vector<std::string>{"t2"});
}

TEST_F(IAPManagerTest, AnOwnedAdRemovalComesBackSilently) {
    // The order arrives in the first of the three lists of a fetch, not as a new purchase. The ad
    // removal is applied, but nothing is announced, as the player has bought nothing now.
    store.listener.purchasesFetched({{FakeStore::Paid("com.glyphstead.remove_ads", "t4")}, {}, {}});
    EXPECT_TRUE(Preferences::HasAdsRemoved());
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(purchases->IsProductPurchased("com.glyphstead.remove_ads"));
}

TEST_F(IAPManagerTest, AFailureHidesTheOverlayAndClearsTheOffersFlag) {
    engine::GameObject& overlay = engine::GameObject::Create("Overlay");
    overlay.SetActive(false);
    purchases->loadingObj = &overlay;
    purchases->BuyProduct("coins_small");
    // Buying shows the overlay at once, before the store has answered.
    EXPECT_TRUE(overlay.ActiveSelf());
    // Set after the purchase has begun, so the check below shows that the failure itself clears
    // it.
    Preferences::SetPendingInsufficientPurchase(true);
    store.listener.purchaseFailed(FakeStore::Product("com.glyphstead.coins_small", ""),
                                  platform::PurchaseFailureReason::UserCancelled);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_FALSE(Preferences::PendingInsufficientPurchase());
    EXPECT_EQ(failed, std::vector<std::string>{"coins_small"});
}

TEST_F(IAPManagerTest, AnUnansweredPurchaseGivesTheScreenBackAfterASilence) {
    engine::GameObject& overlay = engine::GameObject::Create("Overlay");
    purchases->loadingObj = &overlay;
    // Shortened from the usual wait. After 1.0 s the overlay is still up, and after 1.0 + 1.5 =
    // 2.5 s the 2 s limit has passed and it is gone.
    purchases->purchaseSilenceSeconds = 2.0f;
    purchases->BuyProduct("coins_small");
    app.Advance(1.0);
    EXPECT_TRUE(overlay.ActiveSelf());
    app.Advance(1.5);
    EXPECT_FALSE(overlay.ActiveSelf());
}

// How a purchase under way ends, and whether the pending-payment toast says so.
struct OverlayCase {
    const char* name;
    // Brings the purchase to its end, either by a store answer or by letting time pass.
    std::function<void(FakeStore&, engine::TestApp&)> end;
    bool toast;
};

// The overlay blocks input and the screen stays lit from the purchase until the store answers,
// whatever the answer, or until it has been silent for a minute.
TEST_F(IAPManagerTest, TheOverlayAndTheWakeLockLastFromThePurchaseToItsEnd) {
    // Each row begins after 59 s of waiting, so the first three are answered just inside the
    // minute. The silent row adds 60.5 s and goes beyond it.
    const std::vector<OverlayCase> cases{
        {"paid", [](FakeStore& store, engine::TestApp&) {
             store.listener.purchasePending(FakeStore::Paid("com.glyphstead.coins_small", "t9"));
         }, false},
        {"failed", [](FakeStore& store, engine::TestApp&) {
             store.listener.purchaseFailed(FakeStore::Product("com.glyphstead.coins_small", ""),
                                           platform::PurchaseFailureReason::PaymentDeclined);
         }, false},
        {"deferred", [](FakeStore& store, engine::TestApp&) {
             store.listener.purchaseDeferred(FakeStore::Paid("com.glyphstead.coins_small", "t10"));
         }, true},
        {"silent", [](FakeStore&, engine::TestApp& app) { app.Advance(60.5); }, false},
    };
    engine::GameObject& overlay = engine::GameObject::Create("Overlay");
    purchases->loadingObj = &overlay;
    GameEvents::OnShowToast.Add(this, &IAPManagerTest::OnToast);
    for (const OverlayCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one manager and one overlay, so what the last one left is reset first.
        overlay.SetActive(false);
        toasts.clear();
        Preferences::SetPendingInsufficientPurchase(false);
        purchases->BuyProduct("coins_small");
        EXPECT_TRUE(overlay.ActiveSelf());
        EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::neverSleep);
        // Just short of the limit: the overlay may not give up early, and a timer left over from
        // an earlier row would show here by hiding it.
        app.Advance(59.0);
        EXPECT_TRUE(overlay.ActiveSelf()) << "still waiting for the store";
        row.end(store, app);
        EXPECT_FALSE(overlay.ActiveSelf());
        // The wake lock has to end together with the overlay, or the screen would stay lit after
        // the purchase.
        EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::systemSleep);
        // Only a deferred payment is still open when the overlay goes, so it alone tells the
        // player so.
        EXPECT_EQ(toasts.size(), row.toast ? 1u : 0u);
    }
}

TEST_F(IAPManagerTest, RestoreAnswersAtOnceOnThisPlatform) {
    // Empty until the callback runs. An empty optional does not equal false, so the check below
    // also fails if no answer came within the call.
    std::optional<bool> result;
    purchases->RestorePurchases([&](bool success, const std::string& message) {
        result = success;
        EXPECT_TRUE(message.empty());
    });
    EXPECT_EQ(result, false);
}

// Reasons that the player caused give a localisation key, while the others fall back to the name
// of the enumerator, as ProductUnavailable does.
TEST(FailureReasonTest, PlayerCausedReasonsReadLocalizedOthersByName) {
    EXPECT_EQ(GameConstants::GetFailureReason(platform::PurchaseFailureReason::UserCancelled),
              "purchase_failed_reason_cancelled");
    EXPECT_EQ(GameConstants::GetFailureReason(platform::PurchaseFailureReason::PaymentDeclined),
              "purchase_failed_reason_payment_declined");
    EXPECT_EQ(GameConstants::GetFailureReason(platform::PurchaseFailureReason::ProductUnavailable),
              "ProductUnavailable");
}

} // namespace
} // namespace PTQ::MobileTools
