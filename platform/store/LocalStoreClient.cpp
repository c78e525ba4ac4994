/*
 * Answers store calls from a catalogue and a receipts file on disk, with replies delivered after
 * the configured latency, apart from a restore, which is answered at once. A product has to be
 * fetched over a connection before Purchase accepts it; Refusal checks the request and Pay settles
 * the outcome. A receipt starts as Paid, or as Deferred until its payment arrives, and Confirm
 * then removes a consumable's receipt or marks another's Owned. These steps share the receipts
 * list, and a change whose save fails is undone in memory.
 */
#include "platform/store/LocalStoreClient.h"
#include <algorithm>
#include <cstdio>
#include <random>
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "platform/store/StoreSheet.h"

namespace platform {

namespace {

constexpr std::string_view kTag = "[LocalStore] ";
constexpr const char* kNotConnected = "the store is not connected";

void Say(const std::string& line) {
    engine::Log::Debug(std::string(kTag) + line);
}

} // namespace

// The class declares behaviour before catalogue and receipts, so it is initialised first and both
// can be built from it. They must not read given, which has been moved from by then.
LocalStoreClient::LocalStoreClient(StoreBehaviour given, Presentation presentation)
    : behaviour(std::move(given)),
      presentation(presentation),
      catalogue(StoreCatalogue::Load(behaviour.catalogue, behaviour.currency)),
      receipts(behaviour.receipts) {
    // Transaction ids stay fresh across runs without a counter on disk: a lost receipts file
    // must never hand out an id the game has already credited.
    std::random_device device;
    // Two draws fill the upper and lower halves: 0x1 above and 0x2 below give 0x0000000100000002.
    sessionNonce = (static_cast<unsigned long long>(device()) << 32) | device();
    // Loading has to come first, because the deferrals are paid on the list in memory. No listener
    // is set yet, so these orders reach the game as pending ones in a later FetchPurchases.
    receipts.Load();
    PayEarlierDeferrals();
}

LocalStoreClient::~LocalStoreClient() = default;

// Replaces the listener and its owner together. Answers look at both when they run, so one already
// scheduled goes to the listener set by then, or to nobody if that owner is gone.
void LocalStoreClient::SetListener(engine::LifetimeToken owner, Listener given) {
    listenerOwner = std::move(owner);
    listener = std::move(given);
}

// The catalogue was loaded from the kept path in the kept currency, and the receipts were opened
// from theirs, all at construction. Taking new values here would make behaviour disagree with the
// data in use.
void LocalStoreClient::SetBehaviour(const StoreBehaviour& given) {
    const std::filesystem::path keptCatalogue = behaviour.catalogue;
    const std::filesystem::path keptReceipts = behaviour.receipts;
    const StoreBehaviour::Currency keptCurrency = behaviour.currency;
    behaviour = given;
    behaviour.catalogue = keptCatalogue;
    behaviour.receipts = keptReceipts;
    behaviour.currency = keptCurrency;
}

void LocalStoreClient::Connect(engine::LifetimeToken owner, std::function<void(bool)> done) {
    requests.push_back({Request::Kind::Connect, {}});
    if (behaviour.connect == StoreBehaviour::Connect::Silence) {
        Say("the connection is never answered");
        return;
    }
    // The result is settled at the request, so a network change during the latency does not alter
    // the answer.
    const bool ok = engine::NetworkReachability::IsReachable() && behaviour.connect == StoreBehaviour::Connect::Ok;
    replies.Schedule(behaviour.latencySeconds, std::move(owner), [this, ok, done = std::move(done)] {
        // A failed attempt does not undo an earlier connection: once true, connected stays true.
        connected = connected || ok;
        Say(ok ? "connected" : "the connection failed");
        if (done) {
            done(ok);
        }
    });
}

void LocalStoreClient::FetchProducts(const std::vector<ProductDefinition>& products) {
    std::string ids;
    for (const ProductDefinition& product : products) {
        ids += (ids.empty() ? "" : ",") + product.id;
    }
    requests.push_back({Request::Kind::FetchProducts, ids});
    // Silence needs a connection. Without one the fetch is answered with a failure, whatever the
    // behaviour says.
    if (connected && behaviour.fetch == StoreBehaviour::Fetch::Silence) {
        Say("the product fetch is never answered");
        return;
    }
    const bool ok = connected && behaviour.fetch == StoreBehaviour::Fetch::Ok;
    replies.Schedule(behaviour.latencySeconds, [this, ok, products] {
        if (!ok) {
            const std::string error = connected ? "the products could not be fetched" : kNotConnected;
            Say("product fetch failed: " + error);
            if (Heard() && listener.productsFetchFailed) {
                listener.productsFetchFailed(error);
            }
            return;
        }
        std::vector<Product> fetched;
        for (const ProductDefinition& definition : products) {
            // The first definition of a repeated id wins: a request for a, a and b is recorded as
            // "a,a,b" but answered with two products.
            if (std::any_of(fetched.begin(), fetched.end(),
                            [&](const Product& product) { return product.definition.id == definition.id; })) {
                continue;
            }
            // Purchase and GetProduct know a product only from here on, so until the answer has
            // run a first-time id is refused as unavailable. A later fetch overwrites the
            // definition.
            definitions[definition.id] = definition;
            fetched.push_back(Describe(definition));
        }
        Say(std::to_string(fetched.size()) + " products fetched");
        if (Heard() && listener.productsFetched) {
            listener.productsFetched(fetched);
        }
    });
}

void LocalStoreClient::FetchPurchases() {
    requests.push_back({Request::Kind::FetchPurchases, {}});
    if (connected && behaviour.fetch == StoreBehaviour::Fetch::Silence) {
        Say("the purchase fetch is never answered");
        return;
    }
    const bool ok = connected && behaviour.fetch == StoreBehaviour::Fetch::Ok;
    replies.Schedule(behaviour.latencySeconds, [this, ok] {
        if (!ok) {
            const std::string error = connected ? "the purchases could not be fetched" : kNotConnected;
            Say("purchase fetch failed: " + error);
            if (Heard() && listener.purchasesFetchFailed) {
                listener.purchasesFetchFailed(error);
            }
            return;
        }
        FetchedPurchases fetched;
        // The list is read when the answer runs, so a purchase paid during the latency is
        // included.
        for (const StoreReceipts::Receipt& receipt : receipts.All()) {
            switch (receipt.state) {
                case StoreReceipts::State::Owned:
                    fetched.confirmed.push_back(OrderOf(receipt));
                    break;
                case StoreReceipts::State::Paid:
                    fetched.pending.push_back(OrderOf(receipt));
                    break;
                case StoreReceipts::State::Deferred:
                    fetched.deferred.push_back(OrderOf(receipt));
                    break;
            }
        }
        Say("purchases fetched: " + std::to_string(fetched.confirmed.size()) + " confirmed, " +
            std::to_string(fetched.pending.size()) + " pending, " + std::to_string(fetched.deferred.size()) +
            " deferred");
        if (Heard() && listener.purchasesFetched) {
            listener.purchasesFetched(fetched);
        }
        // Walks the fetched copy, not the receipts, because the listener may call Confirm from
        // inside the callback and so change the receipts list. Heard is asked again for each
        // order, as a callback may also end the listener's owner.
        for (const Order& order : fetched.pending) {
            if (Heard() && listener.purchasePending) {
                listener.purchasePending(order);
            }
        }
    });
}

// Empty until a fetch has answered for the id. The product is described afresh on each call, so it
// carries the latest transaction id.
std::optional<Product> LocalStoreClient::GetProduct(const std::string& productId) const {
    const auto found = definitions.find(productId);
    if (found == definitions.end()) {
        return std::nullopt;
    }
    return Describe(found->second);
}

// A refused purchase is answered through Fail and leaves underway alone, since the flag may belong
// to another purchase still running. An accepted one sets it until Pay has finished, which also
// keeps a second sheet from being opened.
void LocalStoreClient::Purchase(const std::string& productId) {
    requests.push_back({Request::Kind::Purchase, productId});
    if (const std::optional<PurchaseFailureReason> refusal = Refusal(productId)) {
        Fail(productId, *refusal);
        return;
    }
    underway = true;
    if (presentation == Presentation::Scripted) {
        Pay(productId, behaviour.purchase);
        return;
    }
    const Product product = ProductOf(productId);
    StoreSheet::Open(
        product.localizedTitle.empty() ? productId : product.localizedTitle, product.localizedPriceString,
        [this, alive = lifetime.Token(), productId] {
            // The sheet can outlast this client, so the token is checked before this is touched.
            if (alive.Alive()) {
                // Read when the button is pressed, not when the sheet opens, so a SetBehaviour in
                // between counts. A scripted cancellation would contradict the player's
                // confirmation and therefore pays as a success.
                const StoreBehaviour::Purchase paid = behaviour.purchase;
                Pay(productId, paid == StoreBehaviour::Purchase::Cancelled ? StoreBehaviour::Purchase::Success : paid);
            }
        },
        [this, alive = lifetime.Token(), productId] {
            if (alive.Alive()) {
                Pay(productId, StoreBehaviour::Purchase::Cancelled);
            }
        });
}

// The first check that fails picks the reason: an unknown id on an unconnected store gives
// PurchasingUnavailable, not ProductUnavailable. An empty result means the purchase may go ahead.
std::optional<PurchaseFailureReason> LocalStoreClient::Refusal(const std::string& productId) {
    if (!connected) {
        Say("no purchase of " + productId + ": " + kNotConnected);
        return PurchaseFailureReason::PurchasingUnavailable;
    }
    if (underway) {
        Say("no purchase of " + productId + ": another purchase is under way");
        return PurchaseFailureReason::ExistingPurchasePending;
    }
    // Both are needed: a fetch also stores definitions for ids the catalogue lacks, and those
    // cannot be bought.
    if (!definitions.contains(productId) || catalogue.Find(productId) == nullptr) {
        Say("no purchase of " + productId + ": the store does not sell it");
        return PurchaseFailureReason::ProductUnavailable;
    }
    // For anything but a consumable, a receipt in any state blocks a second purchase, even one
    // still deferred or unconfirmed. Consumables can be bought again while earlier orders wait.
    const bool once = TypeOf(productId) != ProductType::Consumable;
    const auto& all = receipts.All();
    if (once && std::any_of(all.begin(), all.end(),
                            [&](const StoreReceipts::Receipt& receipt) { return receipt.productId == productId; })) {
        Say("no purchase of " + productId + ": the player already owns it");
        return PurchaseFailureReason::ProductAlreadyOwned;
    }
    return std::nullopt;
}

// Only reports the failure; callers that have set underway must clear it themselves. The product
// is looked up when the answer runs, and ProductOf supplies one even for an id that was never
// fetched.
void LocalStoreClient::Fail(const std::string& productId, PurchaseFailureReason reason) {
    replies.Schedule(behaviour.latencySeconds, [this, productId, reason] {
        Say("the purchase of " + productId + " failed: " + Name(reason));
        if (Heard() && listener.purchaseFailed) {
            listener.purchaseFailed(ProductOf(productId), reason);
        }
    });
}

// The outcome is settled, and written, when the player pays; the answer follows after the
// latency, so a crash in between leaves a paid order that the next start hands back.
void LocalStoreClient::Pay(const std::string& productId, StoreBehaviour::Purchase outcome) {
    using Outcome = StoreBehaviour::Purchase;
    // No receipt is written, and the flag is cleared at once, because no later answer would do it
    // and further purchases would stay blocked.
    if (outcome == Outcome::Silence) {
        underway = false;
        Say("the purchase of " + productId + " is never answered");
        return;
    }
    if (outcome == Outcome::Cancelled || outcome == Outcome::Declined) {
        // The flag is held for the latency, so a purchase asked for before then is refused as
        // ExistingPurchasePending.
        replies.Schedule(behaviour.latencySeconds, [this] { underway = false; });
        Fail(productId, outcome == Outcome::Cancelled ? PurchaseFailureReason::UserCancelled
                                                      : PurchaseFailureReason::PaymentDeclined);
        return;
    }
    const bool deferred = outcome == Outcome::Deferred;
    const StoreReceipts::Receipt receipt{NewTransactionId(), productId, TypeOf(productId),
                                         deferred ? StoreReceipts::State::Deferred : StoreReceipts::State::Paid};
    receipts.All().push_back(receipt);
    // An order that could not be written must not be announced, as a restart would lose it. The
    // receipt is taken out again and the purchase fails instead.
    if (!receipts.Save()) {
        receipts.Remove(receipt.transactionId);
        replies.Schedule(behaviour.latencySeconds, [this] { underway = false; });
        Fail(productId, PurchaseFailureReason::Unknown);
        return;
    }
    Say(std::string(deferred ? "deferred " : "paid ") + productId + " as " + receipt.transactionId);
    replies.Schedule(behaviour.latencySeconds, [this, receipt, deferred] {
        underway = false;
        // A deferred order has not been paid, so its id is kept out of lastTransaction until
        // PayDeferred records it.
        if (!deferred) {
            lastTransaction[receipt.productId] = receipt.transactionId;
        }
        const Order order = OrderOf(receipt);
        if (deferred) {
            if (Heard() && listener.purchaseDeferred) {
                listener.purchaseDeferred(order);
            }
        } else if (Heard() && listener.purchasePending) {
            listener.purchasePending(order);
        }
    });
    // Without a delay the receipt stays Deferred for the rest of this run, and the next
    // construction pays it.
    if (deferred && behaviour.deferredPaySeconds) {
        replies.Schedule(*behaviour.deferredPaySeconds,
                         [this, transactionId = receipt.transactionId] { PayDeferred(transactionId); });
    }
}

// Does nothing unless the receipt still exists and is still Deferred, so a payment cannot be
// applied twice. The wait was already spent in the scheduler, so the listener hears of the paid
// order directly, through the same purchasePending as an immediate purchase.
void LocalStoreClient::PayDeferred(const std::string& transactionId) {
    StoreReceipts::Receipt* receipt = receipts.Find(transactionId);
    if (receipt == nullptr || receipt->state != StoreReceipts::State::Deferred) {
        return;
    }
    receipt->state = StoreReceipts::State::Paid;
    if (!receipts.Save()) {
        // Puts the state back so that memory matches the file. It is not tried again in this run;
        // the order stays deferred until the next start.
        receipts.Find(transactionId)->state = StoreReceipts::State::Deferred;
        return;
    }
    const StoreReceipts::Receipt paid = *receipts.Find(transactionId);
    lastTransaction[paid.productId] = paid.transactionId;
    Say("the deferred payment " + transactionId + " is paid");
    if (Heard() && listener.purchasePending) {
        listener.purchasePending(OrderOf(paid));
    }
}

void LocalStoreClient::PayEarlierDeferrals() {
    bool paid = false;
    for (StoreReceipts::Receipt& receipt : receipts.All()) {
        if (receipt.state == StoreReceipts::State::Deferred) {
            receipt.state = StoreReceipts::State::Paid;
            paid = true;
        }
    }
    // One save covers all the changed receipts, so they become paid together.
    if (paid && receipts.Save()) {
        Say("the payments deferred on an earlier run are paid");
    } else if (paid) {
        // The file still holds the old states, and reading it again takes back the changes made in
        // memory.
        receipts.Load();
    }
}

// Only a Paid receipt can be confirmed; a second Confirm of the same order, or one of a deferred
// order, is logged and gets no answer.
void LocalStoreClient::Confirm(const Order& order) {
    requests.push_back({Request::Kind::Confirm, order.transactionId});
    StoreReceipts::Receipt* receipt = receipts.Find(order.transactionId);
    if (receipt == nullptr || receipt->state != StoreReceipts::State::Paid) {
        Say("nothing to confirm for the transaction \"" + order.transactionId + "\"");
        return;
    }
    // The receipt stays Paid, so the next successful FetchPurchases hands the order to
    // purchasePending again. A scripted failure is logged but not reported to the listener.
    if (behaviour.confirm != StoreBehaviour::Confirm::Ok) {
        Say("the confirmation of " + order.transactionId +
            (behaviour.confirm == StoreBehaviour::Confirm::Failure ? " failed" : " is never answered") +
            "; the order stays pending");
        return;
    }
    // A copy is taken because Remove takes the receipt out of the list, after which the pointer
    // must not be used. It also serves the rollback and the answer.
    const StoreReceipts::Receipt before = *receipt;
    // A consumable leaves no trace once confirmed. Other types stay on as Owned, which blocks
    // buying them again and lists them as confirmed in later fetches.
    if (before.type == ProductType::Consumable) {
        receipts.Remove(before.transactionId);
    } else {
        receipt->state = StoreReceipts::State::Owned;
    }
    if (!receipts.Save()) {
        // Undoes either branch: whatever is left of the receipt is removed and the Paid copy is
        // added, which puts it at the end of the list. The order can then be confirmed again.
        receipts.Remove(before.transactionId);
        receipts.All().push_back(before);
        return;
    }
    Say("confirmed " + before.transactionId);
    replies.Schedule(behaviour.latencySeconds, [this, before] {
        if (Heard() && listener.purchaseConfirmed) {
            listener.purchaseConfirmed(OrderOf(before));
        }
    });
}

void LocalStoreClient::RestoreTransactions(engine::LifetimeToken owner,
                                           std::function<void(bool, const std::string&)> done) {
    requests.push_back({Request::Kind::RestoreTransactions, {}});
    // The owner is checked here because this answer does not pass through the scheduler; done runs
    // before the call returns.
    if (owner.Alive() && done) {
        done(false, "");
    }
}

std::size_t LocalStoreClient::Count(Request::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(requests.begin(), requests.end(), [&](const Request& request) { return request.kind == kind; }));
}

// An id missing from the catalogue still gets a product, with its definition and currency but with
// the price, texts and availability left at their defaults.
Product LocalStoreClient::Describe(const ProductDefinition& definition) const {
    Product product;
    product.definition = definition;
    product.isoCurrencyCode = StoreCatalogue::IsoCode(catalogue.Currency());
    if (const StoreCatalogue::Entry* entry = catalogue.Find(definition.id)) {
        product.localizedPrice = entry->price;
        product.localizedPriceString = StoreCatalogue::PriceText(entry->price, catalogue.Currency());
        product.localizedTitle = entry->title;
        product.localizedDescription = entry->description;
        product.availableToPurchase = true;
    }
    if (const auto last = lastTransaction.find(definition.id); last != lastTransaction.end()) {
        product.transactionId = last->second;
    }
    return product;
}

// Falls back on a bare definition for an id that was never fetched, so a failure can still name
// its product.
Product LocalStoreClient::ProductOf(const std::string& productId) const {
    const auto found = definitions.find(productId);
    return Describe(found != definitions.end() ? found->second : ProductDefinition{productId, TypeOf(productId)});
}

// Takes the type from the receipt, not from the fetched definitions, so orders can be described
// after a restart before any product fetch.
Order LocalStoreClient::OrderOf(const StoreReceipts::Receipt& receipt) const {
    ProductDefinition definition{receipt.productId, receipt.type};
    Product product = Describe(definition);
    // Replaces the id Describe may have filled in from lastTransaction: with two unconfirmed
    // orders of one consumable, the older must carry its own id, not the newer one's.
    product.transactionId = receipt.transactionId;
    return {receipt.transactionId, {product}};
}

// The fetched definition comes first, then a receipt from this or an earlier run; an id known to
// neither counts as a consumable.
ProductType LocalStoreClient::TypeOf(const std::string& productId) const {
    if (const auto found = definitions.find(productId); found != definitions.end()) {
        return found->second.type;
    }
    const auto& all = receipts.All();
    const auto held = std::find_if(all.begin(), all.end(),
                                   [&](const StoreReceipts::Receipt& receipt) { return receipt.productId == productId; });
    return held != all.end() ? held->type : ProductType::Consumable;
}

// The nonce sets runs apart and the counter sets purchases within a run apart: with a nonce of
// 0x1A the first id is LOCAL.000000000000001A.0001. With a ten-digit counter the text takes 33
// characters and its terminator, which fits the buffer.
std::string LocalStoreClient::NewTransactionId() {
    char text[48];
    std::snprintf(text, sizeof text, "LOCAL.%016llX.%04u", sessionNonce, ++transactionCount);
    return text;
}

} // namespace platform
