#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include "engine/core/GameObject.h"
#include "game/core/MulticastEvent.h"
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

private:
    bool initialized = false;
    bool hasInitialisationCalled = false;
    std::set<std::string> purchasedNonConsumables;
};

} // namespace PTQ::MobileTools
