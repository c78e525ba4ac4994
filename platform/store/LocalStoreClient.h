#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Lifetime.h"
#include "platform/backend/ReplyScheduler.h"
#include "platform/store/StoreBehaviour.h"
#include "platform/store/StoreCatalogue.h"
#include "platform/store/StoreClient.h"
#include "platform/store/StoreReceipts.h"

namespace platform {

class StoreSheet;

// The desktop stand-in for the app store (format of its behaviour in platform/README.md). It
// sells the products of its catalogue file in the player's currency; an id it does not sell is
// fetched as unavailable. Every outcome that changes the player's orders is written to the
// receipts file before it is answered, and the receipts are read back at construction, so a
// restart on the same folder finds its unconfirmed orders pending and its non-consumables
// owned; payments deferred on an earlier run are paid then. A purchase fetch answers the orders
// and then hands each pending one to purchasePending, as a store that processes pending orders
// on every fetch does. Headless a purchase ends as the behaviour scripts it; in the window the
// player confirms or cancels it on a sheet. Every call is recorded for tests. Main thread only.
class LocalStoreClient : public StoreClient {
public:
    enum class Presentation { Scripted, Sheet };

    struct Request {
        enum class Kind { Connect, FetchProducts, FetchPurchases, Purchase, Confirm, RestoreTransactions };
        Kind kind;
        // The product of a purchase, the transaction of a confirmation, the ids of a product fetch
        // joined by commas.
        std::string detail;

        bool operator==(const Request&) const = default;
    };

    explicit LocalStoreClient(StoreBehaviour behaviour, Presentation presentation = Presentation::Scripted);
    ~LocalStoreClient() override;

    void SetListener(engine::LifetimeToken owner, Listener listener) override;
    void Connect(engine::LifetimeToken owner, std::function<void(bool connected)> connected) override;
    void FetchProducts(const std::vector<ProductDefinition>& products) override;
    void FetchPurchases() override;
    std::optional<Product> GetProduct(const std::string& productId) const override;
    void Purchase(const std::string& productId) override;
    void Confirm(const Order& order) override;
    void RestoreTransactions(engine::LifetimeToken owner,
                             std::function<void(bool success, const std::string& message)> done) override;

    // How the store behaves from now on, answers still to come included; the catalogue,
    // currency and receipts file stay those it was made with.
    void SetBehaviour(const StoreBehaviour& given);

    const std::vector<Request>& Requests() const { return requests; }
    std::size_t Count(Request::Kind kind) const;
    bool Connected() const { return connected; }
    // A purchase is between its request and its answer (a sheet open included).
    bool PurchaseUnderway() const { return underway; }
    // The player's orders as the receipts file holds them.
    const std::vector<StoreReceipts::Receipt>& Receipts() const { return receipts.All(); }
    const StoreCatalogue& Catalogue() const { return catalogue; }

private:
    Product Describe(const ProductDefinition& definition) const;
    Product ProductOf(const std::string& productId) const;
    Order OrderOf(const StoreReceipts::Receipt& receipt) const;
    ProductType TypeOf(const std::string& productId) const;
    std::string NewTransactionId();
    std::optional<PurchaseFailureReason> Refusal(const std::string& productId);
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    void Pay(const std::string& productId, StoreBehaviour::Purchase outcome);
    void PayDeferred(const std::string& transactionId);
    void PayEarlierDeferrals();
    bool Heard() const { return listenerOwner.Alive(); }

    StoreBehaviour behaviour;
    Presentation presentation;
    StoreCatalogue catalogue;
    StoreReceipts receipts;
    std::vector<Request> requests;
    std::map<std::string, ProductDefinition> definitions;
    std::map<std::string, std::string> lastTransaction;
    bool connected = false;
    bool underway = false;
    unsigned long long sessionNonce = 0;
    unsigned transactionCount = 0;
    engine::LifetimeToken listenerOwner;
    Listener listener;
    ReplyScheduler replies;
    engine::Lifetime lifetime;
};

} // namespace platform
