/*
 * Keeps the app's current store client in a plain pointer that Use sets and Current returns, and
 * spells out purchase failure reasons. The pointer does not own the client, so whoever passes one
 * to Use must keep it alive until another Use call replaces it.
 */
#include "platform/store/StoreClient.h"

namespace platform {

namespace {
StoreClient* currentClient = nullptr;
} // namespace

const char* Name(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::ProductAlreadyOwned:
            return "ProductAlreadyOwned";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enum; a default case instead would silence the
    // compiler's warning about a reason added without a name.
    return "Unknown";
}

StoreClient* StoreClient::Current() { return currentClient; }

void StoreClient::Use(StoreClient* client) { currentClient = client; }

} // namespace platform
