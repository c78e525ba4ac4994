#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/LifetimeToken.h"

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

// Why a purchase did not go through, as the app store reports it.
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    ProductAlreadyOwned,
    Unknown
};

// The reason's own name ("UserCancelled"), as logs and players see it.
const char* Name(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product as the store knows it: its definition, the store's metadata in the player's
// currency, whether it can be bought and the transaction of its last order.
struct Product {
    ProductDefinition definition;
    double localizedPrice = 0.0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    std::string localizedTitle;
    std::string localizedDescription;
    bool availableToPurchase = false;
    std::string transactionId;
};

// One order of the store: its transaction and the products it holds.
struct Order {
    std::string transactionId;
    std::vector<Product> items;
};

struct FetchedPurchases {
    std::vector<Order> confirmed;
    std::vector<Order> pending;
    std::vector<Order> deferred;
};

// The app store's purchase service. Connect once; fetch the products by their definitions and
// the player's existing orders; buy; confirm a paid order once its content is granted, so the
// store stops handing it back. Every notification arrives on the main thread; a listener whose
// owner has gone is not called. Main thread only.
class StoreClient {
public:
    struct Listener {
        std::function<void(const std::vector<Product>&)> productsFetched;
        std::function<void(const std::string& error)> productsFetchFailed;
        std::function<void(const FetchedPurchases&)> purchasesFetched;
        std::function<void(const std::string& error)> purchasesFetchFailed;
        // Paid and not yet confirmed: grant its content, then Confirm it.
        std::function<void(const Order&)> purchasePending;
        std::function<void(const Order&)> purchaseConfirmed;
        // Waiting for a payment outside the app (a parent's approval, cash at a shop).
        std::function<void(const Order&)> purchaseDeferred;
        std::function<void(const Product&, PurchaseFailureReason)> purchaseFailed;
    };

    virtual ~StoreClient() = default;

    // One listener at a time; setting replaces the earlier one.
    virtual void SetListener(engine::LifetimeToken owner, Listener listener) = 0;
    // connected(true) once the store can be used; (false) when it cannot.
    virtual void Connect(engine::LifetimeToken owner, std::function<void(bool connected)> connected) = 0;
    virtual void FetchProducts(const std::vector<ProductDefinition>& products) = 0;
    virtual void FetchPurchases() = 0;
    // The fetched product of that id, if any.
    virtual std::optional<Product> GetProduct(const std::string& productId) const = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void Confirm(const Order& order) = 0;
    // Apple platforms only; elsewhere answers (false, "") at once.
    virtual void RestoreTransactions(engine::LifetimeToken owner,
                                     std::function<void(bool success, const std::string& message)> done) = 0;

    // The client the running app picked; nullptr when there is none.
    static StoreClient* Current();
    static void Use(StoreClient* client);
};

} // namespace platform
