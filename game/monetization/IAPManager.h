#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/core/MulticastEvent.h"
#include "game/core/ItemCountData.h"
#include "game/core/SingletonComponent.h"
#include "game/core/StoreItemIDCollection.h"
#include "platform/store/StoreClient.h"

namespace PTQ::MobileTools {

// The game's one purchase service: it connects to the app store once, registers the catalogue of
// the store item records, buys products by the game's item ids, grants and confirms paid orders
// once each (even across a crash), re-applies an owned ad removal at every start and announces
// each purchased item and each failure.
class IAPManager : public SingletonComponent<IAPManager> {
public:
    static constexpr std::string_view LogTag = "[IAPManager]";

    // The overlay that blocks input while a purchase runs; set by its creator.
    engine::GameObject* loadingObj = nullptr;
    StoreItemIDCollection itemIDCollection;

    MulticastEvent<bool> OnIAPInitialized;
    MulticastEvent<const std::string&> OnProductPurchased;
    MulticastEvent<const std::string&, platform::PurchaseFailureReason> OnProductPurchasedFailed;

    bool IsInitialized() const { return initialized; }

    void InitIAP();
    void BuyProduct(const std::string& itemID);
    std::optional<platform::Product> GetProductInformation(const std::string& itemID) const;
    bool IsProductPurchased(const std::string& productId) const;
    void RestorePurchases(std::function<void(bool success, const std::string& message)> callback);

    // Puts a purchase's coins and powerups into the player's balance and stock; the gameplay
    // controller sets it and it answers false once that controller has gone. Unset, or false,
    // an order waits for the next fetch.
    std::function<bool(int coins, const std::vector<ItemCountData>& powerups)> grantContent;

    // Seconds without an answer from the store after which the overlay gives the screen back.
    float purchaseSilenceSeconds = 60.0f;

private:
    void Awake() override;
    void OnDestroy() override;

    engine::Routine InitializeAfterStart();
    void Initialize();
    void OnConnected(bool connected);
    void RequestProducts();
    void OnProductsFetched(const std::vector<platform::Product>& products);
    void OnPurchasesFetched(const platform::FetchedPurchases& purchases);
    void OnPurchasePending(const platform::Order& order);
    void OnPurchaseConfirmed(const platform::Order& order);
    void OnPurchaseDeferred(const platform::Order& order);
    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason);

    // The one way a paid order's content reaches the player; false leaves it for the next fetch.
    bool GrantOrder(const platform::Order& order);
    void CompletePurchase(const platform::Product& product);
    void ApplyOwnedAdRemoval(const platform::Product& product);
    void SendAttribution(const platform::Product& product, const std::string& itemID);

    void ShowOverlay();
    void HideOverlay();
    engine::Routine HideOverlayAfterSilence();
    void LogInLine(std::string_view operation, std::string_view line) const;

    platform::StoreClient* client = nullptr;
    bool connecting = false;
    bool productsArrived = false;
    bool isDuplicate = false;
    engine::RoutineHandle overlaySilence;
    // Orders granted in this run, so a second notification of one only confirms it.
    std::set<std::string> creditedOrders;
    bool initialized = false;
    bool hasInitialisationCalled = false;
    std::set<std::string> purchasedNonConsumables;
};

} // namespace PTQ::MobileTools
